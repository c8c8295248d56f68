// A help box refusing keys by itself; the focus-out branch of another one is no copy.
bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_NTextBox && event->type() == QEvent::FocusOut)
        closeHelp();
    if (watched == m_TxtBox && event->type() == QEvent::KeyPress) {
        const int code = typedKeyCode(*static_cast<QKeyEvent*>(event));
        if (code == 0)
            return false;
        m_interaction.beep();
        return true;
    }
    return false;
}
