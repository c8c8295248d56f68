#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace tv {

struct PortfolioTables;

// "Select Fund to Display": asks which fund's records to show. Its ChooserResult is a fund
// number 1 to FundCount, 31 for all records, or 0 for Cancel (also when closed by its title
// bar or with nothing highlighted).
class FundChoose : public QDialog {
    Q_OBJECT
public:
    explicit FundChoose(const PortfolioTables& portfolio, QWidget* parent = nullptr);

    int ChooserResult() const { return m_result; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseHighlighted();
    void finish(int result);

    int m_result = 0;
    QListWidget* m_Fund;
    QLabel* m_Label2;
    QPushButton* m_AllRec;
    QPushButton* m_Command2;
};

} // namespace tv
