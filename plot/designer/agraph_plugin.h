#pragma once
// Offers TAGraph to Qt Designer: widget box group "Samples", header plot/agraph.h. A form that uses
// it stores the component's published properties; our window descriptions mark them stdset="0",
// so that uic sets them through the properties' own setters in the file's order.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class TAGraphPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit TAGraphPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    bool m_initialized = false;
};
