/*
 * Runs the menu that holds a portfolio in memory: it is cleared when the menu is built and again
 * when it closes. Opening and saving go through m_files, which calls back into the steps made by
 * portfolioSteps(). Sorting and importing copy the tables first and push the before and after
 * states to m_history. The entry form, price window and tables replace the menu on screen; it
 * hides when one opens and returns when none is left, unless m_leaving says that the menu itself
 * is closing.
 */
#include "gui/portfolio/fund_menu.h"

#include "domain/imports/import_session.h"
#include "domain/portfolio/info_line.h"
#include "domain/portfolio/portfolio_file.h"
#include "domain/portfolio/portfolio_sort.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/file_dir.h"
#include "gui/portfolio/fund_choose.h"
#include "gui/portfolio/fund_curr_value.h"
#include "gui/portfolio/fund_record_entry.h"
#include "gui/portfolio/import_records.h"
#include "gui/portfolio/portfolio_history.h"
#include "gui/reports/fund_table.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/captions.h"
#include "gui/ui/interaction.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/undo_history.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {
const QString kHelp = QStringLiteral("Help");
} // namespace

FundMenu::FundMenu(AppState& state, Interaction& interaction, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_interaction(interaction)
    , m_Editrec(new QPushButton(QStringLiteral("&Add and Edit Records"), this))
    , m_CompCurr(new QPushButton(QStringLiteral("&Compute Current Value"), this))
    , m_Display(new QPushButton(QStringLiteral("&Display Data"), this))
    , m_SortRec(new QPushButton(QStringLiteral("S&ort Records"), this))
    , m_SaveFile(new QPushButton(QStringLiteral("&Save Current File to Disk"), this))
    , m_Loadfile(new QPushButton(QStringLiteral("&Open a File from Disk"), this))
    , m_Help7(new QPushButton(QStringLiteral("Quick &Help"), this))
    , m_Exitbutton(new QPushButton(QStringLiteral("E&xit to Main Menu"), this))
    , m_ImportRec(new QPushButton(QStringLiteral("&Import Records"), this))
    , m_ReopenFile(new QPushButton(QStringLiteral("&Reopen Last File"), this))
    , m_infoFrame(new QGroupBox(QStringLiteral("   Information"), this))
    , m_InfoBox(new QLabel(m_infoFrame))
    , m_files(*this, *m_ReopenFile, interaction, state.desktop,
              {FileKind::Portfolio, QStringLiteral("Load File"),
               QStringView(kLoadFailureMessage).toString(),
               QStringLiteral(" Bad filename, must be in the form MYFILE.KXS")},
              portfolioSteps())
{
    setObjectName(QStringLiteral("FundMenu"));
    setWindowTitle(QStringLiteral("Fund Management Menu"));
    m_Editrec->setObjectName(QStringLiteral("Editrec"));
    m_CompCurr->setObjectName(QStringLiteral("CompCurr"));
    m_Display->setObjectName(QStringLiteral("Display"));
    m_SortRec->setObjectName(QStringLiteral("SortRec"));
    m_SaveFile->setObjectName(QStringLiteral("SaveFile"));
    m_Loadfile->setObjectName(QStringLiteral("Loadfile"));
    m_Help7->setObjectName(QStringLiteral("Help7"));
    m_Exitbutton->setObjectName(QStringLiteral("Exitbutton"));
    m_ImportRec->setObjectName(QStringLiteral("ImportRec"));
    m_ReopenFile->setObjectName(QStringLiteral("ReopenFile"));
    m_infoFrame->setObjectName(QStringLiteral("InfoFrame"));
    m_InfoBox->setObjectName(QStringLiteral("InfoBox"));
    keepWrittenText(*m_InfoBox);
    m_InfoBox->setAccessibleName(QStringLiteral("Information"));

    // The information line has room for the longest line of a file named like the sample with
    // a full portfolio, on two lines, so the menu keeps its size whatever file is loaded; a
    // longer name wraps at the blanks.
    const QString longestLine = QStringLiteral("DTASAMPL.KXS    Funds =")
        + fundNumberText(kMaxFunds) + QStringLiteral("    Records =") + fundNumberText(kMaxRecords);
    const QFontMetrics metrics = m_InfoBox->fontMetrics();
    m_InfoBox->setWordWrap(true);
    m_InfoBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The width is that of the longest line plus one average character, and the height is two
    // lines.
    m_InfoBox->setMinimumSize(metrics.horizontalAdvance(longestLine) + metrics.averageCharWidth(),
                              2 * metrics.lineSpacing());
    auto* frame = new QVBoxLayout(m_infoFrame);
    frame->addWidget(m_InfoBox);
    auto* layout = new QVBoxLayout(this);
    // The list order is the order on screen. Outside a QDialog a push button does not react to
    // Enter by default; autoDefault makes Enter click the button that has the focus.
    for (QPushButton* b : {m_Editrec, m_CompCurr, m_Display, m_SortRec, m_SaveFile, m_Loadfile,
                           m_Help7, m_Exitbutton, m_ImportRec, m_ReopenFile}) {
        b->setAutoDefault(true);
        layout->addWidget(b);
    }
    layout->addWidget(m_infoFrame);

    addCommandKey(*m_Help7, QKeySequence::HelpContents);
    addCommandKey(*m_Loadfile, QKeySequence::Open);
    addCommandKey(*m_SaveFile, QKeySequence::Save);
    connect(m_Editrec, &QPushButton::clicked, this, &FundMenu::openRecordEntry);
    connect(m_CompCurr, &QPushButton::clicked, this, &FundMenu::computeCurrentValue);
    connect(m_Display, &QPushButton::clicked, this, &FundMenu::displayData);
    connect(m_SortRec, &QPushButton::clicked, this, &FundMenu::sortRecords);
    connect(m_SaveFile, &QPushButton::clicked, this, &FundMenu::saveFile);
    connect(m_Loadfile, &QPushButton::clicked, this, [this] { m_files.open(); });
    connect(m_Help7, &QPushButton::clicked, this, &FundMenu::quickHelp);
    connect(m_Exitbutton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ImportRec, &QPushButton::clicked, this, &FundMenu::importRecords);
    connect(m_ReopenFile, &QPushButton::clicked, this, [this] { m_files.reopenLast(); });
    // The menu answers its own two requests: computeCurrentValue() and displayData() only check
    // and ask, and the slots connected here open the windows.
    connect(this, &FundMenu::currentValueRequested, this, &FundMenu::openCurrentPrices);
    connect(this, &FundMenu::recordsRequested, this, &FundMenu::openRecordsTable);

    // The portfolio exists while the menu is open, and its undo stack with it. Sorting and
    // importing edit it here; Ctrl+Z takes back the last edit made here or in the entry form.
    m_state.portfolio.clear();
    // The history works on the live tables, so it is made after they are cleared and starts from
    // an empty portfolio. The form, the file steps and closeEvent() all use it later.
    m_history = new PortfolioHistory(m_state.portfolio, this);
    new UndoControls(*this, m_history->stack());
    connect(m_history, &PortfolioHistory::restored, this, &FundMenu::UpdateInfoLine);
    UpdateInfoLine();
}

FundMenu::~FundMenu()
{
    // The form sits beside the menu, above the same window, so it is not one of the children
    // freed with the menu (and its history): it goes first.
    delete m_entry.data();
}

// Builds the whole line from the tables each time, so it also replaces the temporary text that
// sortRecords() puts there. Whatever changes the portfolio has to lead here for the line to stay
// right.
void FundMenu::UpdateInfoLine()
{
    m_InfoBox->setText(infoLineText(m_state.portfolio));
}

FundRecordEntry* FundMenu::recordEntry() const
{
    return m_entry;
}

FundCurrValue* FundMenu::currentPrices() const
{
    return m_prices;
}

FundTable* FundMenu::table() const
{
    return m_table;
}

// The windows that replace the menu take this parent and not the menu itself, so freeing the menu
// does not free them.
QWidget* FundMenu::windowParent() const
{
    return m_files.dialogParent();
}

// Records count from 1, so an empty code in the first one is taken to mean that there are none.
bool FundMenu::hasRecords() const
{
    return !m_state.portfolio.RecordInfo[1].code.isEmpty();
}

// The form does not use showWindowFromMenu(): its return to the menu hangs on closedToMenu, not on
// its destruction.
void FundMenu::openRecordEntry()
{
    auto* entry = new FundRecordEntry(m_state, m_interaction, windowParent());
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->attachHistory(*m_history);
    connect(entry, &FundRecordEntry::infoLineChanged, this, &FundMenu::UpdateInfoLine);
    // m_entry is set to null by hand because a form that deletes itself on close can still exist
    // when this signal arrives, and windowGone() would count it as open. While the menu is
    // leaving, closeEvent() decides whether it is shown again.
    connect(entry, &FundRecordEntry::closedToMenu, this, [this] {
        m_entry = nullptr;
        UpdateInfoLine();
        if (!m_leaving)
            show();
    });
    m_entry = entry;
    hide();
    entry->show();
}

// Callers store the window's pointer before this call. The queued connection makes windowGone()
// run later from the event loop, when the window is gone and any successor opened in the same
// action is already recorded.
void FundMenu::showWindowFromMenu(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QObject::destroyed, this, &FundMenu::windowGone, Qt::QueuedConnection);
    hide();
    window->show();
}

// Nothing here sets m_prices or m_table back to null, so this test relies on them reading null
// once their window is destroyed. After a successful Calculate the price window goes but m_table
// is set, so the menu stays hidden until the table closes too.
void FundMenu::windowGone()
{
    if (!m_leaving && !m_prices && !m_table && !m_entry)
        show();
}

void FundMenu::openCurrentPrices()
{
    // A second request while the price window is open does nothing, so two windows never edit the
    // same prices.
    if (m_prices)
        return;
    auto* prices = new FundCurrValue(m_state, m_interaction, windowParent());
    connect(prices, &FundCurrValue::calculated, this, &FundMenu::openCurrentValueTable);
    m_prices = prices;
    showWindowFromMenu(prices);
}

void FundMenu::openCurrentValueTable()
{
    // The old table is closed before m_table takes the new one. When the old one's destruction is
    // reported, m_table already points to its successor and the menu stays hidden.
    if (m_table)
        m_table->close();
    auto* table = new FundTable(m_state, m_interaction, windowParent());
    m_table = table;
    showWindowFromMenu(table);
    table->ShowCurrentValues();
}

// Takes the chooser's result as it stands, a fund number or the value for all records, and passes
// it on to the table. An open table is replaced, as in openCurrentValueTable().
void FundMenu::openRecordsTable(int fund)
{
    if (m_table)
        m_table->close();
    auto* table = new FundTable(m_state, m_interaction, windowParent());
    m_table = table;
    showWindowFromMenu(table);
    table->ShowFundRecords(fund);
}

void FundMenu::computeCurrentValue()
{
    if (!hasRecords()) {
        m_interaction.message(this, kHelp, QStringLiteral("No Records in Memory"));
        return;
    }
    // A result of 0 means that every fund has a record; any other value stops the command before
    // the price window opens.
    if (m_state.portfolio.firstFundWithoutRecords() != 0) {
        m_interaction.message(
            this, kHelp,
            QStringLiteral("You have Added a Fund Name but have not entered a record in it.")
                + QStringLiteral(" Either delete the Fund name or add a record.")
                + QStringLiteral(" I cannot work with an empty Fund."));
        return;
    }
    emit currentValueRequested();
}

void FundMenu::displayData()
{
    if (!hasRecords()) {
        m_interaction.message(this, kHelp, QStringLiteral("No Records in Memory"));
        return;
    }
    // The inner scope destroys the chooser, a child of this menu, before the request below opens a
    // table and hides the menu. The result has to be copied out first.
    int chosen;
    {
        FundChoose chooser(m_state.portfolio, this);
        m_interaction.runModal(chooser);
        chosen = chooser.ChooserResult();
    }
    if (chosen != 0)
        emit recordsRequested(chosen);
}

void FundMenu::sortRecords()
{
    m_InfoBox->setText(QStringLiteral("Sorting Funds and Records."));
    SortResult result;
    {
        BusyCursor busy;
        // The sort works on the live tables, so the copy for undo must be taken before it. The
        // tables as they stand afterwards become the other half of the step.
        const PortfolioTables before = m_state.portfolio;
        result = sortPortfolio(m_state.portfolio, m_state.dates);
        m_history->push(std::make_shared<const PortfolioEdit>(QStringLiteral("sort records"),
                                                              before, m_state.portfolio));
    }
    if (result == SortResult::DatesDifferentFormat)
        m_interaction.message(this, kHelp, QStringView(kCannotSortMessage).toString());
    UpdateInfoLine();
}

DocumentSteps FundMenu::portfolioSteps()
{
    // The constructor calls this in its initializer list, before m_history exists. That works
    // because the lambdas reach m_history through this only when they run, and p is bound to the
    // portfolio in m_state, which must therefore be initialized before m_files.
    PortfolioTables& p = m_state.portfolio;
    DocumentSteps steps;
    steps.fileName = [&p] { return p.PortfolioFileName; };
    steps.keepWork = [this] { return goBackToSave(); };
    steps.hasContent = [&p] { return p.RecordCount != 0; };
    // The history is cleared even when loading fails. A step kept past this point would put the
    // former portfolio's tables back over whatever is in memory now.
    steps.read = [this, &p](const QString& path) {
        const bool loaded = loadPortfolioFile(p, path, QFileInfo(path).fileName());
        m_history->clear(); // another portfolio, or none
        return loaded;
    };
    steps.show = [this, &p] {
        UpdateInfoLine();
        p.clearFundTotals(); // current prices are typed again for whatever is in memory now
    };
    // The name and the saved mark change only after the file is written, so a failed save leaves
    // the old name and the undo stack's changed state in place.
    steps.write = [this, &p](const FileChoice& file, SaveError* error) {
        if (!savePortfolioFile(p, file.path(), m_state.dates, error))
            return false;
        p.PortfolioFileName = file.name;
        m_history->markSaved();
        return true;
    };
    return steps;
}

void FundMenu::saveFile()
{
    // Every attempt ends here. A save that failed keeps the portfolio marked as changed, so
    // leaving still offers to save it.
    if (m_files.save() != SaveOutcome::Failed)
        m_state.portfolio.FileChanged = 0;
    UpdateInfoLine();
}

bool FundMenu::openDocument(const QString& path)
{
    return m_files.openDocument(path);
}

// Returns true when the user wants to stay and save, which makes closeEvent() call off the
// closing. It asks only if FileChanged is 1 and there are records; an unchanged or empty portfolio
// gives false without a question.
bool FundMenu::goBackToSave()
{
    const PortfolioTables& p = m_state.portfolio;
    if (p.FileChanged != 1 || p.RecordCount == 0)
        return false;
    // Yes goes back to the menu with the portfolio kept, so Escape answers Yes too.
    return m_interaction.askKeepingWork(
               this, QStringLiteral("Changed File in Memory"),
               p.PortfolioFileName
                   + QStringLiteral(" file in memory will be erased. Do you want to go back and "
                                    "Save Current File to Disk?"),
               MessageButtons::YesNo, MessageAnswer::Yes)
        == MessageAnswer::Yes;
}

void FundMenu::quickHelp()
{
    m_interaction.message(
        this, kHelp,
        QStringLiteral("To use all commands you must have a file in memory.\r\n"
                       "Either go to 'Add and Edit Records' to start a new file or 'Open a File "
                       "from Disk'.\r\n"
                       "Open the Dtasampl.Kxs to learn/use all the features.\r\n"
                       "Be sure to read 'How to Use the Program' for full details."));
}

// Works in two stages: the chosen file is first read into an ImportSession, and a preview then
// lets the user accept or drop it. Leaving at either stage adds no undo step.
void FundMenu::importRecords()
{
    QFileDialog files(this, QStringLiteral("Import Records"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setNameFilters({QStringLiteral("Transactions (*.csv *.CSV *.qif *.QIF *.txt *.TXT)"),
                          QStringLiteral("All files (*)")});
    const QString last = m_state.desktop.lastDirectory(FileKind::Import);
    if (!last.isEmpty())
        files.setDirectory(last);
    if (m_interaction.runModal(files) != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    const QString path = files.selectedFiles().constFirst();
    // The folder is remembered as soon as a file is chosen, so the next import starts there even
    // if this file cannot be read.
    m_state.desktop.rememberLastDirectory(FileKind::Import, QFileInfo(path).absolutePath());
    const QString name = QFileInfo(path).fileName();
    QString why;
    std::optional<ImportSession> session;
    {
        BusyCursor busy;
        // Reading and parsing share one reason text: if either fails, session stays empty and why
        // goes into the message below. The busy cursor ends with this scope, before that message.
        if (const std::optional<QByteArray> bytes = readRegularFile(path, kMaxItemFileSize, &why))
            session = ImportSession::open(*bytes, loadImportLayouts(m_state.homeDirectory), &why);
    }
    if (!session) {
        m_interaction.message(this, QStringLiteral("Import Records"),
                              name + QStringLiteral(" cannot be imported: ") + why + u'.');
        return;
    }
    // The preview is handed the live state, so the copy for undo has to be taken before it runs.
    const PortfolioTables before = m_state.portfolio;
    // The session is moved into the preview, so *session must not be used after this line.
    ImportRecords preview(m_state, m_interaction, std::move(*session), name, windowParent());
    if (m_interaction.runModal(preview) == QDialog::Accepted) {
        m_history->push(std::make_shared<const PortfolioEdit>(QStringLiteral("import records"),
                                                              before, m_state.portfolio));
        UpdateInfoLine();
    }
}

void FundMenu::closeEvent(QCloseEvent* event)
{
    // Set before any window is closed, because each closing window would otherwise bring the menu
    // back while it is going away itself.
    m_leaving = true;
    if (m_table)
        m_table->close();
    if (m_prices)
        m_prices->close();
    // The form may refuse to close, and the menu then stays as well. Taking m_leaving back lets
    // the menu reappear when the form is closed later.
    if (m_entry && !m_entry->close()) {
        m_leaving = false;
        event->ignore();
        return;
    }
    // Asked only after the form has closed, so the answer concerns the portfolio as the form left
    // it.
    if (goBackToSave()) {
        m_leaving = false;
        show(); // back in the menu, also when a record entry form was open
        event->ignore();
        return;
    }
    // The history is emptied along with the tables, because its steps hold copies of the portfolio
    // that is being given up.
    m_state.portfolio.clear();
    m_history->clear();
    event->accept();
}

} // namespace tv
