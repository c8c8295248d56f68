// The help state read back from the button's caption.
void Window::toggleHelp()
{
    if (m_help->text() == kCloseHelp)
        closeHelp();
}
