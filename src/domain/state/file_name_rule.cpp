/*
 * Checks a file name against its kind's extension and completes typed names that lack one.
 */
#include "domain/state/file_name_rule.h"

namespace tv {

bool FileNameRule::accepts(const QString& fileName) const
{
    const QString upper = fileName.toUpper();
    // The extension counts from the first period: for ".KXS", "fund.kxs" is accepted but
    // "fund.old.kxs" is not.
    const qsizetype period = upper.indexOf(u'.');
    return period >= 0 && upper.mid(period) == extension;
}

QString FileNameRule::savedName(const QString& typed) const
{
    if (typed.isEmpty() || typed.contains(u'.') || typed.contains(u'*') || typed.contains(u'?'))
        return typed;
    return typed + extension;
}

FileNameRule fileNameRule(FileKind kind)
{
    if (kind == FileKind::Portfolio)
        return {QStringLiteral(".KXS"), QStringLiteral("*.kxs"), QStringLiteral("Fund Database")};
    return {QStringLiteral(".KXW"), QStringLiteral("*.kxw"), QStringLiteral("Net Worth Data")};
}

} // namespace tv
