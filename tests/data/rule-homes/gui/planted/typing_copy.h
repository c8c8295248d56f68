// A typing flag of its own instead of FigureTyping.
class DateBox {
    bool m_fresh = true;
};
