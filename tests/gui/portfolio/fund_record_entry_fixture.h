/*
 * Tests built on this follow one path: funds and records go straight into the state's tables,
 * open() builds the form over that state and waits until its window is active, and then clicks and
 * keys drive widgets found by object name. Results are read from the widgets' texts, from the
 * messages and beeps kept by ui, and from the tables in state.portfolio.
 */
#pragma once

// The record entry window under test: a fresh state, the scripted seam and helpers that type
// into the window's cells as a user does.

#include "gui/portfolio/fund_record_entry.h"

#include "domain/state/app_state.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace tv::test {

// A buy and a sale both get this text when they are saved with price and shares still zero.
inline const QString kSaleRefused = QStringLiteral(
    "Record not Saved. Entries must be exactly\r\nas shown in Entry Help. Select it,\r\n"
    "then Pg/Dn to your transaction type.");
inline const QString kThousand
    = QStringLiteral("Files are limited to 1000 records\r\nYou will have to start a new\r\nFile.");

class FundRecordEntryTest : public ::testing::Test {
protected:
    FundRecordEntryTest()
    {
        // Fixed to the US form, so a typed 3/14/2024 means the same day under another user locale.
        state.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    int addFund(const QString& name)
    {
        // Funds count from 1: the count is raised first and is then the row of the new fund.
        PortfolioTables& p = state.portfolio;
        p.FundCount += 1;
        p.FundNames[p.FundCount] = {name, fundNumberText(p.FundCount)};
        return p.FundCount;
    }
    // Figures as typed: price, shares (positive), commission, cash dividend.
    int addRecord(int fund, TransactionCode code, const QDate& date, const char* price,
                  const char* shares, const char* commission = "0", const char* dividend = "0")
    {
        PortfolioTables& p = state.portfolio;
        // Slots 1 to 4 hold price, shares, commission and cash dividend for tv::addRecord. They
        // are zeroed afterwards so that no figure is left over when the form opens.
        p.EntryValues = {Fixed(), fx(price), fx(shares), fx(commission), fx(dividend)};
        const int row = tv::addRecord(p, fund, code, date);
        p.EntryValues = {};
        return row;
    }

    void open()
    {
        // Funds, file name and locale that the form should show on opening must be set before
        // this. Interval 0 lets tests read the file name in Done right after a save.
        form = std::make_unique<FundRecordEntry>(state, ui);
        form->setFlashInterval(0);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    template <typename T = QWidget> T* w(const char* name) const
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* cell(const char* name) const { return w<QLineEdit>(name); }
    QString text(const char* name) const
    {
        // Tried without an expectation, because a name that is no line edit may still be a label.
        if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return edit->text();
        return w<QLabel>(name)->text();
    }
    void click(const char* name) { QTest::mouseClick(w<QPushButton>(name), Qt::LeftButton); }
    void chooseFund(int fund)
    {
        auto* funds = w<QComboBox>("Funds");
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand. The list
        // counts from 0, funds from 1.
        funds->setCurrentIndex(fund - 1);
        emit funds->activated(fund - 1); // what the list does when the user picks an entry
    }
    // Types into a cell and presses Enter, which moves on as the code says.
    void typeEnter(const char* name, const QString& typed)
    {
        QLineEdit* c = cell(name);
        ASSERT_TRUE(c->isEnabled() && c->isVisible()) << name;
        // Focus by Tab selects the cell's text, so the typed keys replace it.
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c, typed);
        QTest::keyClick(c, Qt::Key_Return);
    }
    void enterSale(const QString& date, const char* price, const char* shares,
                   const char* commission)
    {
        typeEnter("InTrans", QStringLiteral("S"));
        typeEnter("InDate", date);
        typeEnter("InPrice", QString::fromLatin1(price));
        typeEnter("InNumber", QString::fromLatin1(shares));
        typeEnter("InComm", QString::fromLatin1(commission));
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : ui.messages)
            texts << m.text;
        return texts;
    }
    QString figure(int row, int column) const
    {
        return state.portfolio.RecordFigures[row][column].toPlainText();
    }
    bool toolbarVisible() const
    {
        bool all = true;
        for (const char* b : {"Correctrec", "createfund", "PrevRec", "ExBut", "DelRec", "NextRec"})
            all = all && w(b)->isVisible();
        return all;
    }

    // The form works on state and ui, so it is declared after them and destroyed before them.
    AppState state;
    test::ScriptedInteraction ui;
    std::unique_ptr<FundRecordEntry> form;
};

} // namespace tv::test
