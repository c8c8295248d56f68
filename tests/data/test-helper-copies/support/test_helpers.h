// The homes of the helpers in this small tree: the check must not name them.
Fixed fx(const char* text);
QString golden(const QString& relativePath);
