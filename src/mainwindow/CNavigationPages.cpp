/*
 * Maps each navigation button type, through one table, to its button, its stacked page, the page's
 * content layout and the plug-in that owns it, and drives the main form's page switching from that
 * table. select marks only the chosen button and shows its page. embed puts a plug-in's widget
 * into the page's inner layout and records it through the pointers the window registered with
 * bindPage. owner finds or loads the plug-in. bindPage must come before embed and isEmbedded,
 * which otherwise find no binding.
 */
#include "CNavigationPages.h"

#include "CLogManger.h"
#include "CMainWindowNewForm.h"
#include "ContactBtn.h"
#include "PluginIds.h"
#include "PluginInterface.h"
#include "PluginManager.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One navigation entry: the button, the page it shows (-1 none) with the
// layout the page's content goes into, and the plug-in behind it with the
// file to load on first use and what is logged when it is missing.
struct NavigationPageRow
{
    int type;
    ContactBtn *CMainWindowNewForm::*button;
    // Must equal the index at which CMainWindowNewForm::setupPages adds the page; -1 means the
    // button shows no page.
    int page;
    QVBoxLayout *CMainWindowNewForm::*layout;
    const char *owner;
    // When set, the plug-in is loaded on first request; otherwise it must already be loaded. A
    // null owner means no plug-in, and a null missing means no warning.
    const char *file;
    const char *missing;
};

using NavigationForm = CMainWindowNewForm;

const NavigationPageRow kNavigationPageRows[] = {
    {0, &NavigationForm::btnMessage, 0, &NavigationForm::verticalLayout_message, PLUGIN_ID_KESTOVIEW, nullptr,
     "PLUGIN_ID_KESTOVIEW interfaces is null"},
    {1, &NavigationForm::btnContact, 1, &NavigationForm::verticalLayout_contact, PLUGIN_ID_PELLITVIEW, nullptr,
     "PLUGIN_ID_PELLITVIEW interfaces is null"},
    {2, &NavigationForm::btnApplication, 2, &NavigationForm::verticalLayout_app, nullptr, nullptr, nullptr},
    {3, &NavigationForm::btnDynamic, 3, &NavigationForm::verticalLayout_Dynamice, PLUGIN_ID_SOLLENVIEW, PLUGIN_FILE_SOLLENVIEW,
     "PLUGIN_ID_SOLLENVIEW interfaces is null"},
    {4, &NavigationForm::btnCollect, 4, &NavigationForm::verticalLayout_collect, nullptr, nullptr, nullptr},
    {5, &NavigationForm::btnWorkBench, -1, nullptr, nullptr, nullptr, nullptr},
    {6, &NavigationForm::btnSetting, -1, nullptr, nullptr, nullptr, nullptr},
    {7, &NavigationForm::btnHistoyMessage, -1, nullptr, nullptr, nullptr, nullptr},
    {8, &NavigationForm::btnCustomerService, -1, nullptr, PLUGIN_ID_TABREL, PLUGIN_FILE_TABREL,
     "PLUGIN_ID_TABREL interfaces is null"},
    // The file manager opens its own window; nobody misses it in the column.
    {9, &NavigationForm::btnFileManage, -1, nullptr, PLUGIN_ID_DOVREL, PLUGIN_FILE_DOVREL, nullptr},
};

// A linear search returning the first row with the type; unknown types give null.
const NavigationPageRow *navigationPageRow(int btnType)
{
    for (const NavigationPageRow &row : kNavigationPageRows) {
        if (row.type == btnType)
            return &row;
    }
    return nullptr;
}

} // namespace

CNavigationPages::CNavigationPages(QWidget *window, CMainWindowNewForm &form)
    : m_window(window)
    , m_form(form)
{
}

void CNavigationPages::bindPage(int btnType, QWidget **widget, bool *embedded)
{
    // Binding the same type again replaces the earlier pointers.
    m_bindings.insert(btnType, {widget, embedded});
}

void CNavigationPages::select(int btnType)
{
    const NavigationPageRow *selected = navigationPageRow(btnType);
    // Types with no page (5 to 9) and unknown types leave the selection and page unchanged.
    if (!selected || selected->page < 0)
        return;
    for (const NavigationPageRow &row : kNavigationPageRows)
        (m_form.*row.button)->setSelected(&row == selected);
    m_form.mainStackedWidget->setCurrentIndex(selected->page);
}

bool CNavigationPages::isEmbedded(int btnType) const
{
    // An unbound type yields QHash's default Binding, which this check treats as not embedded.
    const Binding binding = m_bindings.value(btnType);
    return binding.embedded && *binding.embedded;
}

bool CNavigationPages::embed(int btnType, QWidget *widget)
{
    const NavigationPageRow *row = navigationPageRow(btnType);
    const Binding binding = m_bindings.value(btnType);
    // Rows without a layout and unbound types fail silently; only a missing widget is logged.
    if (!row || !row->layout || !binding.widget)
        return false;
    if (!widget) {
        LOG_WARN << "CNavigationPages::embed no page came for button type " << btnType;
        return false;
    }
    *binding.widget = widget;
    QVBoxLayout *layout = m_form.*row->layout;
    layout->addWidget(widget);
    // Shown now rather than by the layout's queued call, so that the owner
    // already finds its page on screen when the request that follows comes.
    widget->show();
    // Gives the layout its geometry now instead of waiting for the next layout pass.
    layout->setGeometry(m_form.mainStackedWidget->currentWidget()->geometry());
    widget->setMouseTracking(true);
    // The window's focus proxy becomes the page embedded most recently.
    m_window->setFocusProxy(widget);
    widget->installEventFilter(m_window);
    *binding.embedded = true;
    return true;
}

void CNavigationPages::refreshButtons()
{
    for (const NavigationPageRow &row : kNavigationPageRows)
        (m_form.*row.button)->updateIcon();
}

PluginInterface *CNavigationPages::owner(int btnType)
{
    const NavigationPageRow *row = navigationPageRow(btnType);
    if (!row || !row->owner)
        return nullptr;
    PluginManager *plugins = PluginManager::instance();
    const QString pluginId = QLatin1String(row->owner);
    // For type 3 the plug-in file is loaded on demand; for type 0 only an already-loaded plug-in
    // is found. Type 9 logs nothing when missing.
    PluginInterface *plugin = row->file ? plugins->loadOnDemand(pluginId, QLatin1String(row->file))
                                        : plugins->getPlugin(pluginId);
    if (!plugin && row->missing)
        LOG_WARN << row->missing;
    return plugin;
}
