#include "platform/buildable_page.h"

#include <QEvent>

namespace {

int laterScopes = 0;

}  // namespace

LaterPages::LaterPages()
{
    ++laterScopes;
}
LaterPages::~LaterPages()
{
    --laterScopes;
}
bool LaterPages::Active()
{
    return laterScopes > 0;
}

void BuildablePage::BuildNowOrLater()
{
    if (!LaterPages::Active())
        Build();
}

void BuildablePage::Build()
{
    if (m_built)
        return;
    m_built = true;
    BuildControls();
    // Qt shows the children of a widget when it is shown; children made under a page already on
    // show wait for their own show(), which they get here unless their description hides them.
    if (isVisible()) {
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
        }
    }
}

bool BuildablePage::event(QEvent *event)
{
    // The page's first showing builds it before anything of it is drawn or its own show
    // handling runs.
    if (event->type() == QEvent::Show)
        Build();
    return QWidget::event(event);
}
