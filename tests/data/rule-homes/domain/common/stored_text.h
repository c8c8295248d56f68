// The home of the rule: not a copy.
inline QString withoutDoubleQuotes(QString text)
{
    return text.remove(QChar('"'));
}
