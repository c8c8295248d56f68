// A name box dropping double quotes by itself; quoting a CSV field is no copy.
void Window::nameEdited()
{
    m_name->setText(QString(m_name->text()).remove(u'"'));
    const QString field = u'"' + m_name->text() + u'"';
}
