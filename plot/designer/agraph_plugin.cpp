/*
 * Describes the plot control to Qt Designer, which takes the class name, header path and starting
 * XML from here and calls createWidget when it needs an instance for a form.
 */
#include "plot/designer/agraph_plugin.h"

#include "plot/agraph.h"

#include <QIcon>

TAGraphPlugin::TAGraphPlugin(QObject *parent) : QObject(parent) {}

QString TAGraphPlugin::name() const
{
    // Must stay the exact C++ class name and match the class attribute in domXml, since uic writes
    // it into the generated code.
    return QStringLiteral("TAGraph");
}

QString TAGraphPlugin::group() const
{
    return QStringLiteral("Samples");
}

QString TAGraphPlugin::toolTip() const
{
    return QStringLiteral("Plot of up to 30 curves with grid and tick labels");
}

QString TAGraphPlugin::whatsThis() const
{
    return toolTip();
}

QString TAGraphPlugin::includeFile() const
{
    return QStringLiteral("plot/agraph.h");
}

QIcon TAGraphPlugin::icon() const
{
    return QIcon();
}

bool TAGraphPlugin::isContainer() const
{
    return false;
}

QWidget *TAGraphPlugin::createWidget(QWidget *parent)
{
    return new TAGraph(parent);
}

bool TAGraphPlugin::isInitialized() const
{
    return m_initialized;
}

void TAGraphPlugin::initialize(QDesignerFormEditorInterface * /*core*/)
{
    // Nothing is set up in the form editor; the flag only feeds isInitialized.
    m_initialized = true;
}

QString TAGraphPlugin::domXml() const
{
    // A newly dropped control starts 150 by 150 pixels in size, with AGraph1 as its suggested
    // object name.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"TAGraph\" name=\"AGraph1\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>150</width><height>150</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n");
}
