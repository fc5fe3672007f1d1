#pragma once
// A page of the main window that can be built when it is first needed rather than with the
// window. Made while a LaterPages scope lives, it stays an empty widget until Build(): its first
// showing builds it, and so does whoever asks for it first; otherwise it is built at once.

#include <QWidget>

class BuildablePage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Builds the page's controls unless they are built; shows them when the page is on show.
    void Build();
    bool IsBuilt() const { return m_built; }

protected:
    // Called at the end of a page's constructor: builds now, or leaves it to Build() while a
    // LaterPages scope lives.
    void BuildNowOrLater();
    // Makes the page's controls and connects them: what the page's constructor would do.
    virtual void BuildControls() = 0;

    bool event(QEvent *event) override;

private:
    bool m_built = false;
};

// While one lives, the pages made wait for Build(). Only the main window makes one, around the
// building of its window description.
class LaterPages {
public:
    LaterPages();
    ~LaterPages();
    LaterPages(const LaterPages &) = delete;
    LaterPages &operator=(const LaterPages &) = delete;

    static bool Active();
};
