#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QLabel;
class QPushButton;

namespace tv {

struct AppState;
struct MenuValues;
class Backdrop;
class HelpShelf;
class HelpWindow;
class Interaction;
enum class DocumentKind;
enum class HelpDocument;

// The main menu: the program's hub, a window above the backdrop that lives for the whole run.
//
// Opening a part. Each part button (Manager, NetWorth, Canadian, LoanPmt, Savings, SavingComp,
// Compound, Retirement, HowMuch, Plan401K) first sets the mode its part reads (MortgageMode
// for Canadian and LoanPmt, SavingsMode for Savings and SavingComp), then asks the factory
// registered under its objectName for the part's window and hands it to showPart(). A button
// without a factory does nothing. Parts are registered once, in registerParts()
// (app/part_registry.cpp), with one line each:
//
//     menu.setPartFactory(QStringLiteral("Manager"),
//                         [&] { return std::make_unique<FundMenu>(state, interaction); });
//
// showPart() hides the menu, makes the part a window transient for the backdrop (so it stays
// above it and is owned by it), deletes it when it is closed and shows the menu again once the
// part is gone. A part's exit command therefore only has to close() its window; its
// closeEvent is its exit command, and it may refuse (ignore the event) to stay open.
//
// Spares. A part may also register a spare: a window of its kind built ahead, while the menu
// waits for input, that its button opens instead of building one then. Once keepSpares() is
// called, the menu builds the spare of every part that registered one and has none, one a turn
// of the event loop while it shows with no part open; a spare opened is replaced once the menu
// shows again. The spare's build leaves the program's values as they were, and its afresh gives
// them, as the spare opens, what the part's constructor gives them, so a spare opens exactly as
// a new window would. Personalize Settings drops the spares: they were built with the settings
// it may change.
//
// Help. HowTo and Getrich open their document in a help window, maximised and modeless; the
// menu stays. A document already open is brought to the front instead of opened twice. A
// document is read and laid out once in a run: a closed help window leaves its browser with
// the menu for the next window of its document.
//
// Keys. F1 opens the guide (HowTo) from the menu and from every window without a Quick Help
// of its own; Ctrl+Q is ExitButten.
//
// Ending. ExitButten and closing the menu end the program at once (exitRequested()). Closing
// the backdrop first closes the open part, if any, and ends the program only if it closed.
class MenuMain : public QWidget {
    Q_OBJECT
public:
    using PartFactory = std::function<std::unique_ptr<QWidget>()>;

    MenuMain(AppState& state, Interaction& interaction, Backdrop& backdrop);

    // Start-up: reads the personal settings from the program's directory, shows the user's
    // name, shows the backdrop and sets FirstPaymentDate to today. The directory itself is
    // prepared (and made current) before, by the application.
    void startUp();

    // Registers the window that the button named buttonName opens; replaces an earlier one.
    void setPartFactory(const QString& buttonName, PartFactory factory);
    // Gives values the mode the button named buttonName sets before its part opens: Mortgages
    // and Payment on a Loan open one form in two modes, as do the two savings buttons.
    static void setModeFor(const QString& buttonName, MenuValues& values);

    // A window built ahead for a part (see Spares above): build makes it without changing the
    // program's values; afresh gives those values what a new window of the part gives them.
    struct Spare {
        PartFactory build;
        std::function<void(QWidget&)> afresh;
    };
    // Registers the spare of the part the button named buttonName opens; replaces an earlier
    // one. A part without a spare is built as its button is clicked.
    void setSpare(const QString& buttonName, Spare spare);
    // From now on, keeps a spare ready for every part that registered one.
    void keepSpares();
    // The spare kept for the part of buttonName; null while none is built.
    QWidget* spare(const QString& buttonName) const;
    // Shows part as the open part (see above) and takes ownership of it.
    void showPart(QWidget* part);
    // Opens the part that holds documents of kind (Manager for a portfolio, NetWorth for a
    // statement) with the file at path loaded. A file that does not load gets the part's own
    // message and the part closes again, so the menu is back and usable.
    void openDocument(DocumentKind kind, const QString& path);
    // The open part's window; null while the menu is showing.
    QWidget* openPart() const { return m_openPart; }

    // MyName shows the user name, and is hidden while the name is empty.
    void updateMyName();

    // The help window showing document; null while it is not open.
    HelpWindow* helpWindow(HelpDocument document) const;
    // Reads document and lays out and paints its first screen, off the screen, at the size
    // its window opens at, and keeps it for that window (see Help above): its first opening
    // then shows it as a later one does. Nothing when it is open or kept already.
    void prepareHelp(HelpDocument document);

signals:
    // The user ended the program; the application quits its event loop.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption);
    void openPartFor(const QString& buttonName);
    void personalize();
    void openHelp(HelpDocument document);
    void partGone();
    void buildSparesWhenIdle();
    void buildNextSpare();
    void dropSpares();

    AppState& m_state;
    Interaction& m_interaction;
    Backdrop& m_backdrop;
    QHash<QString, PartFactory> m_factories;
    // The spares' builders in the order they were registered, which is the order they are
    // built in, and the spares built; they are windows of the backdrop's, hidden.
    QList<std::pair<QString, Spare>> m_spareBuilders;
    QHash<QString, QPointer<QWidget>> m_spares;
    bool m_keepSpares = false;
    bool m_spareQueued = false;
    QPointer<QWidget> m_openPart;
    QPointer<HelpWindow> m_howToWindow;
    QPointer<HelpWindow> m_getrichWindow;
    HelpShelf* m_helpShelf;

    QLabel* m_title;
    QLabel* m_myName;
    QPushButton* m_manager;
    QPushButton* m_netWorth;
    QPushButton* m_canadian;
    QPushButton* m_loanPmt;
    QPushButton* m_savings;
    QPushButton* m_savingComp;
    QPushButton* m_compound;
    QPushButton* m_retirement;
    QPushButton* m_howMuch;
    QPushButton* m_plan401K;
    QPushButton* m_pTrFnt;
    QPushButton* m_howTo;
    QPushButton* m_getrich;
    QPushButton* m_exitButten;
};

} // namespace tv
