/*
 * Offers the funds in a list and turns the user's choice into a number that the caller reads after
 * the dialog has closed. A double click and Enter both go through chooseHighlighted(), the buttons
 * call finish() directly, and finish() stores the result before it ends the dialog.
 */
#include "gui/portfolio/fund_choose.h"

#include "domain/portfolio/portfolio_tables.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

FundChoose::FundChoose(const PortfolioTables& portfolio, QWidget* parent)
    : QDialog(parent)
    , m_Fund(new QListWidget(this))
    , m_Label2(new QLabel(
          QStringLiteral(" Double click a Fund name to show its      records or All Records for "
                         "complete list."),
          this))
    , m_AllRec(new QPushButton(QStringLiteral("&All Records"), this))
    , m_Command2(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("FundChoose"));
    setWindowTitle(QStringLiteral("Select Fund to Display"));
    m_Fund->setObjectName(QStringLiteral("Fund"));
    m_Fund->setAccessibleName(QStringLiteral("Funds"));
    m_Label2->setObjectName(QStringLiteral("Label2"));
    m_Label2->setWordWrap(true);
    m_Label2->setBuddy(m_Fund);
    m_AllRec->setObjectName(QStringLiteral("AllRec"));
    m_Command2->setObjectName(QStringLiteral("Command2"));
    // Enter belongs to the fund list; no button may take it as the dialog's default.
    m_AllRec->setAutoDefault(false);
    m_Command2->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_AllRec);
    buttons->addWidget(m_Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Label2);
    layout->addWidget(m_Fund);
    layout->addLayout(buttons);

    for (int f = 1; f <= portfolio.FundCount; ++f)
        m_Fund->addItem(portfolio.FundNames[f].name);
    // With the first row current, Enter pressed at once can choose fund 1. An empty list has no
    // current item, and chooseHighlighted() then gives 0.
    if (m_Fund->count() > 0)
        m_Fund->setCurrentRow(0);

    m_Fund->installEventFilter(this);
    connect(m_Fund, &QListWidget::itemDoubleClicked, this, &FundChoose::chooseHighlighted);
    connect(m_AllRec, &QPushButton::clicked, this, [this] { finish(kAllRecordsRow); });
    connect(m_Command2, &QPushButton::clicked, this, [this] { finish(0); });
    // Escape and the title bar reject the dialog without passing through finish(), so the result
    // is set to 0 here too.
    connect(this, &QDialog::rejected, this, [this] { m_result = 0; });
}

bool FundChoose::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the key before the list does, and returning true consumes it. Qt has
    // separate codes for the main Enter key and the one on the keypad, so both are tested.
    if (watched == m_Fund && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseHighlighted();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FundChoose::chooseHighlighted()
{
    // The list holds the funds in row order, so the position counted from 1 is the number.
    const QListWidgetItem* item = m_Fund->currentItem();
    // A current item need not be selected, so both are checked. List row 2, for example, gives
    // fund 3.
    finish(item && item->isSelected() ? m_Fund->currentRow() + 1 : 0);
}

void FundChoose::finish(int result)
{
    m_result = result;
    if (result == 0)
        reject();
    else
        accept();
}

} // namespace tv
