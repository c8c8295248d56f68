/*
 * Names an undo step after its box, so a label such as "&Years:" gives "change to Years".
 */
#include "domain/calculators/calculator_input_edit.h"

namespace tv {

QString CalculatorInputEdit::text() const
{
    QString name = box;
    name.remove(u'&');
    name = name.simplified();
    if (name.endsWith(u':') || name.endsWith(u'.'))
        name.chop(1);
    return QStringLiteral("change to ") + name;
}

} // namespace tv
