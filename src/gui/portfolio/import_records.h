#pragma once

#include "domain/imports/import_session.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tv {

class Grid;
class Interaction;
struct AppState;

// "Import Records": the preview of a CSV or QIF file's records before they join the portfolio
// in memory. It shows the first lines as read, the mapping of the columns (the user may change
// it, and the date order and decimal mark), each record the lines make with its fund, code and
// figures, and the lines refused with their reasons; the user picks the fund for lines that
// name none and may include likely duplicates (a click on their Include cell, or Space).
// "&Import" applies the import as a whole, or refuses it with the reason; "&Cancel", Escape
// and the title bar leave the portfolio exactly as it was.
class ImportRecords : public QDialog {
    Q_OBJECT
public:
    ImportRecords(AppState& state, Interaction& interaction, ImportSession session,
                  const QString& fileName, QWidget* parent = nullptr);

    const ImportSession& session() const { return m_session; }

private:
    void mappingChosen();
    void refresh();
    void toggleDuplicate(int gridRow);
    void confirm();

    AppState& m_state;
    Interaction& m_interaction;
    ImportSession m_session;
    std::vector<int> m_rowLines; // the file line of each preview row

    QLabel* m_FileLabel;
    QPlainTextEdit* m_FirstLines;
    std::array<QComboBox*, kImportFieldCount> m_map{};
    QComboBox* m_DateOrder;
    QComboBox* m_DecimalMark;
    QComboBox* m_UnnamedFund;
    Grid* m_Records;
    QListWidget* m_Refused;
    QLabel* m_Summary;
    QPushButton* m_Import;
    QPushButton* m_Cancel;
};

} // namespace tv
