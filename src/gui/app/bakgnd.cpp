/*
 * Names and titles an otherwise empty window; MenuMain::startUp shows it.
 */
#include "gui/app/bakgnd.h"

namespace tv {

Backdrop::Backdrop(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bakgnd"));
    setWindowTitle(QStringLiteral("Tallyvane Win3"));
}

} // namespace tv
