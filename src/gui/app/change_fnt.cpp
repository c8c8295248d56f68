/*
 * Edits the settings in AppState in place, so there is nothing to cancel. The constructor fills
 * the controls from the settings and then connects them. The event filter sees the two line edits'
 * events before they do, handing keys to currencyKey or nameKey and a loss of focus to
 * currencyLeft or nameLeft. Every way out ends in exitFonts, which takes both boxes once more
 * before it writes the file.
 */
#include "gui/app/change_fnt.h"

#include "domain/common/number_format.h"
#include "domain/common/stored_text.h"
#include "domain/state/app_state.h"
#include "domain/state/personal_settings.h"
#include "gui/ui/focus_leaving.h"
#include "gui/ui/key_filters.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv {

namespace {

constexpr int kSymbolWidth = 2;

} // namespace

ChangeFnt::ChangeFnt(AppState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_myNameLabel(new QLabel(QStringLiteral(" Type in your name"), this))
    , m_inMyName(new QLineEdit(this))
    , m_currencyLabel(new QLabel(QStringLiteral(" Change Currency Symbol"), this))
    , m_inCurrency(new QLineEdit(this))
    , m_frame1(new QGroupBox(QStringLiteral("Change Printer Font"), this))
    , m_option1(new QRadioButton(QStringLiteral("Standard Printer Font"), m_frame1))
    , m_option2(new QRadioButton(QStringLiteral("Courier New 11 Point Font"), m_frame1))
    , m_desktopDialog(new QCheckBox(QStringLiteral("Use the &desktop's file dialog"), this))
    , m_exitFonts(new QPushButton(QStringLiteral("E&xit to Menu"), this))
{
    setObjectName(QStringLiteral("ChangeFnt"));
    setWindowTitle(QStringLiteral("Personalize"));
    m_inMyName->setObjectName(QStringLiteral("InMyName"));
    m_inCurrency->setObjectName(QStringLiteral("InCurrency"));
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option2->setObjectName(QStringLiteral("Option2"));
    m_desktopDialog->setObjectName(QStringLiteral("DesktopDialog"));
    m_exitFonts->setObjectName(QStringLiteral("ExitFonts"));
    m_myNameLabel->setBuddy(m_inMyName);
    m_currencyLabel->setBuddy(m_inCurrency);

    // Both radio buttons have m_frame1 as parent, which makes them exclusive: checking one
    // unchecks the other.
    auto* frameLayout = new QVBoxLayout(m_frame1);
    frameLayout->addWidget(m_option1);
    frameLayout->addWidget(m_option2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_myNameLabel);
    layout->addWidget(m_inMyName);
    layout->addWidget(m_currencyLabel);
    layout->addWidget(m_inCurrency);
    layout->addWidget(m_frame1);
    layout->addWidget(m_desktopDialog);
    layout->addWidget(m_exitFonts);

    // Any stored choice other than 0 shows as m_option2, and the stored number stays as it is
    // until a button is clicked.
    const PersonalSettings& settings = m_state.settings;
    (settings.PrinterFontChoice == 0 ? m_option1 : m_option2)->setChecked(true);
    m_inCurrency->setText(RightAlign(settings.CurrencySymbol, kSymbolWidth));
    m_inMyName->setText(settings.UserName);
    // Set before toggled is connected below; otherwise filling the box could already call
    // setUseDesktopFileDialog.
    m_desktopDialog->setChecked(m_state.desktop.useDesktopFileDialog());

    m_inCurrency->installEventFilter(this);
    m_inMyName->installEventFilter(this);
    connect(m_option1, &QRadioButton::clicked, this,
            [this] { m_state.settings.PrinterFontChoice = 0; });
    connect(m_option2, &QRadioButton::clicked, this,
            [this] { m_state.settings.PrinterFontChoice = 1; });
    connect(m_desktopDialog, &QCheckBox::toggled, this,
            [this](bool on) { m_state.desktop.setUseDesktopFileDialog(on); });
    connect(m_exitFonts, &QPushButton::clicked, this, &ChangeFnt::exitFonts);
}

// QDialog sends Escape and the title bar's close here. The base reject is not called, so the
// result is Accepted these ways too.
void ChangeFnt::reject()
{
    exitFonts();
}

bool ChangeFnt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_inCurrency && watched != m_inMyName)
        return QDialog::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        // Escape and control chords (Ctrl+C, ...) type nothing and keep their usual meaning.
        const int key = typedKeyCode(*static_cast<QKeyEvent*>(event));
        if (key == 0)
            break;
        return watched == m_inCurrency ? currencyKey(key) : nameKey(key);
    }
    case QEvent::MouseButtonPress:
        if (watched == m_inCurrency
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_inCurrency->clear();
            m_currencyEdited = true;
        }
        break;
    case QEvent::FocusOut:
        // A loss of focus that focusReallyLeft turns down leaves m_currencyEdited set, so the next
        // key adds to the symbol instead of replacing it.
        if (focusReallyLeft(*event)) {
            if (watched == m_inCurrency)
                currencyLeft();
            else
                nameLeft();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool ChangeFnt::currencyKey(int key)
{
    if (isDoubleQuote(key))
        return true;
    // Enter is consumed, as the dialog would otherwise take it as a click on its default button
    // and close.
    if (key == kKeyEnter) {
        m_inMyName->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The first key of an edit replaces the old symbol: with " $" in the box, typing "E" empties
    // it, and returning false lets the box insert the "E". A following "U" finds the flag set and
    // gives "EU".
    if (!m_currencyEdited) {
        m_inCurrency->clear();
        m_currencyEdited = true;
    }
    return false;
}

// Unlike currencyKey, this keeps the text already in the box, so a name can be corrected.
bool ChangeFnt::nameKey(int key)
{
    if (isDoubleQuote(key))
        return true;
    if (key == kKeyEnter) {
        m_exitFonts->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void ChangeFnt::currencyLeft()
{
    if (!m_currencyEdited)
        return;
    m_inCurrency->setText(RightAlign(m_inCurrency->text(), kSymbolWidth));
    // The next key typed after coming back starts a new symbol.
    m_currencyEdited = false;
}

// Only the stored name loses its quotes; the box keeps its text.
void ChangeFnt::nameLeft()
{
    // A pasted double quote would damage the settings file.
    m_state.settings.UserName = withoutDoubleQuotes(m_inMyName->text());
}

void ChangeFnt::exitFonts()
{
    // Leaving by Escape or the title bar does not move the focus, so the box being edited is
    // taken here as if it had been left.
    currencyLeft();
    // Stores the same name again if the box was left before, which changes nothing.
    nameLeft();
    PersonalSettings& settings = m_state.settings;
    // Strips the spaces used for alignment, so " $" is stored as "$". Quotes are removed here
    // because currencyKey stops only typed ones, not pasted ones.
    settings.CurrencySymbol = withoutDoubleQuotes(m_inCurrency->text().remove(QLatin1Char(' ')));
    writePersonalSettings(settingsFilePath(m_state.homeDirectory), settings);
    done(QDialog::Accepted);
}

} // namespace tv
