#pragma once

#include "domain/portfolio/portfolio_edit.h"
#include "gui/ui/undo_history.h"

#include <memory>

namespace tv {

struct PortfolioTables;

// The portfolio's undo stack, owned with the portfolio by the Fund Management Menu, so that it
// lasts while the portfolio is in memory whichever window edits it. Each step is a
// PortfolioEdit; taking one back or making it again tells the windows where the record entry
// form stands then.
class PortfolioHistory : public UndoHistory {
    Q_OBJECT
public:
    explicit PortfolioHistory(PortfolioTables& tables, QObject* parent = nullptr);

    // An edit made to the tables; one that changed nothing is not kept.
    void push(const std::shared_ptr<const PortfolioEdit>& edit);

signals:
    // An edit was undone or redone: the tables changed and the form shows this position.
    void restored(tv::EntryPosition position);

private:
    PortfolioTables& m_tables;
};

} // namespace tv
