/*
 * Chooses Letter or A4 from locale strings; the overload without arguments only reads the
 * environment, so the choice itself can be made from plain strings.
 */
#include "domain/print/paper_size.h"

#include <QtGlobal>

namespace tv {

PaperSize paperSizeOf(QLocale::Territory territory)
{
    return territory == QLocale::UnitedStates || territory == QLocale::Canada ? PaperSize::Letter
                                                                              : PaperSize::A4;
}

PaperSize userPaperSize(const QString& lcAll, const QString& lcPaper, const QString& lang)
{
    // The first non-empty value decides alone: LC_ALL "C" gives A4 even when LANG is
    // "en_US.UTF-8".
    QString name = !lcAll.isEmpty() ? lcAll : !lcPaper.isEmpty() ? lcPaper : lang;
    // "C" and "POSIX" name no territory; QLocale would take them for the United States.
    name = name.section(u'.', 0, 0).section(u'@', 0, 0);
    if (!name.contains(u'_'))
        return PaperSize::A4;
    return paperSizeOf(QLocale(name).territory());
}

PaperSize userPaperSize()
{
    return userPaperSize(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_PAPER"),
                         qEnvironmentVariable("LANG"));
}

} // namespace tv
