#pragma once

#include "domain/common/fixed.h"
#include "domain/networth/net_worth_session.h"

#include <QString>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace tv {

// One change of the statement (the keys typed into one cell, a Calculate and the rows it
// closed up, an inserted line), kept as the rows and grid cells it changed, both ways, so
// that it can be taken back and made again exactly.
class NetWorthEdit {
public:
    // mergeKey: the typed cell, for keys typed one after another into it; -1 for an edit that
    // stands alone. typingRun: keys of one run (the cell not left meanwhile) share it.
    NetWorthEdit(QString text, const NetWorthScreen& before, const NetWorthScreen& after,
                 int mergeKey = -1, int typingRun = 0);

    const QString& text() const { return m_text; }
    int mergeKey() const { return m_mergeKey; }
    void undo(NetWorthSession& session) const;
    void redo(NetWorthSession& session) const;
    // Takes a later edit of the same cell into this one: true when merged.
    bool absorb(const NetWorthEdit& later);
    std::size_t memoryBytes() const;

private:
    template <class T> struct Change {
        int slot;
        T before;
        T after;
    };
    struct Scalars {
        int AssetCount = 0;
        int LiabilityCount = 0;
        Fixed TotalAssets;
        Fixed TotalLiabilities;
        Fixed NetWorthTotal;
        int NetChanged = 0;
        QString net;
        std::array<std::pair<int, int>, 2> cursors{};
        bool typedSinceCalculation = false;
    };
    static Scalars scalarsOf(const NetWorthScreen& screen);
    void apply(NetWorthSession& session, bool undoing) const;
    template <class T>
    static void absorbChanges(std::vector<Change<T>>& mine, const std::vector<Change<T>>& later);

    QString m_text;
    int m_mergeKey;
    int m_typingRun;
    std::vector<Change<SheetRow>> m_rows; // slot: side * kSheetRows + row
    std::vector<Change<QString>> m_cells; // slot: (side * kNetGridRows + row) * 2 + column
    Scalars m_before;
    Scalars m_after;
};

} // namespace tv
