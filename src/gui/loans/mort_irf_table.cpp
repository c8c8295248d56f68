/*
 * Offers the day counts from daysInYear as radio buttons and writes the chosen index into the
 * shared MortgageOptions at once, so closing the dialog in any way keeps the choice. The index
 * serves as button id, list position and stored value, and these must stay in step.
 */
#include "gui/loans/mort_irf_table.h"

#include "domain/loans/amortization.h"
#include "domain/state/mortgage_options.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv {

MortIrfTable::MortIrfTable(MortgageOptions& options, QWidget* parent)
    : QDialog(parent)
    , m_options(options)
    , m_ExitMort(new QPushButton(QStringLiteral("E&xit"), this))
{
    setObjectName(QStringLiteral("MortIrfTable"));
    setWindowTitle(QStringLiteral("Accelerated payments"));
    auto* frame = new QGroupBox(QStringLiteral(" Change interest rate factor - days "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    auto* group = new QButtonGroup(this);
    // Four options to a column: index 4 goes to row 4 % 4 = 0, column 4 / 4 = 1.
    for (int i = 0; i < kDaysInYearChoices; ++i) {
        auto* option = new QRadioButton(daysInYear(i).caption, frame);
        option->setObjectName(QStringLiteral("IRFactor%1").arg(i));
        group->addButton(option, i);
        // "365.25" to "362" down the first column, "361" to "360" down the second.
        grid->addWidget(option, i % 4, i / 4);
        m_IRFactor.append(option);
    }
    // A stored choice out of range, such as -1, would index outside the list, so the default is
    // used instead.
    const int current
        = m_options.DaysInYearChoice >= 0 && m_options.DaysInYearChoice < kDaysInYearChoices
        ? m_options.DaysInYearChoice
        : MortgageOptions::kDefaultDaysInYear;
    // Checked before the signal is connected, so opening the dialog writes nothing to the options,
    // even when the default stands in.
    m_IRFactor[current]->setChecked(true);
    // The choice is the one shared value; the engine reads it at the next calculation.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change toggles two buttons, the old one off and the new one on; only the one switched
        // on carries the new choice.
        if (checked)
            m_options.DaysInYearChoice = id;
    });

    m_ExitMort->setObjectName(QStringLiteral("ExitMort"));
    m_ExitMort->setAutoDefault(true);
    connect(m_ExitMort, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ExitMort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    m_IRFactor[current]->setFocus();
}

} // namespace tv
