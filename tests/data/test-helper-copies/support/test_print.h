// The home of the printers in this small tree: the check must not name it.
void PrintTo(const QString& text, std::ostream* os);
