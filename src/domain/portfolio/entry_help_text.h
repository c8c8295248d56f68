#pragma once

#include <QString>

namespace tv {

// The record entry form's help box: how to use the form, then one sample block per
// transaction code whose blank lines place each sample value beside its input cell when the
// box is paged with PgDn. today is today's date in the short date format. Lines end in CR LF.
QString entryHelpText(const QString& today);

} // namespace tv
