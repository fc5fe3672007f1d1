// The component's registration: the Qt Designer plugin offers TAGraph in the group "Samples" and
// creates working instances.

#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

TEST(AGraphDesignerPlugin, OffersTheComponentInSamples)
{
    QPluginLoader loader(QStringLiteral(AGRAPH_DESIGNER_PLUGIN));
    QObject *instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto *widget = qobject_cast<QDesignerCustomWidgetInterface *>(instance);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->name(), QStringLiteral("TAGraph"));
    EXPECT_EQ(widget->group(), QStringLiteral("Samples"));
    EXPECT_EQ(widget->includeFile(), QStringLiteral("plot/agraph.h"));
    EXPECT_FALSE(widget->isContainer());
    EXPECT_TRUE(widget->domXml().contains(QStringLiteral("class=\"TAGraph\"")));

    std::unique_ptr<QWidget> created(widget->createWidget(nullptr));
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->metaObject()->className(), "TAGraph");
    EXPECT_EQ(created->width(), 150);
    EXPECT_EQ(created->property("Caption").toString(), QStringLiteral("Caption"));
    EXPECT_TRUE(created->setProperty("Caption", QStringLiteral("Графики функций")));
    EXPECT_EQ(created->property("Caption").toString(), QStringLiteral("Графики функций"));
}
