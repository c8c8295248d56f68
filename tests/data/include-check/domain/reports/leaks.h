#pragma once
// Five includes of window code among harmless ones; the include check must name exactly these.
#include "domain/common/figure.h"
#include "gui/ui/widget_adapter.h"
#include "../../gui/ui/widget_adapter.h"
#include <QtWidgets/QWidget>
#  include <QPainter>
#include <qprinter.h>
#include <QString>
#include <QtCore/QDate>
#include <vector>
