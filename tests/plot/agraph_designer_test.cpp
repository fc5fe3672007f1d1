// The component's registration: the Qt Designer plugin, installed where Designer looks for plugins,
// offers TAGraph in the group "Samples" and creates working instances.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

// Where the plugin lies in an install under `root` as the prefix: Designer looks in the designer
// folder among the plugins of the Qt it runs on, so with Qt's own prefix (the Debian package's
// /usr) this is the folder Designer reads.
QString installedPlugin(const QString &root)
{
    const QString plugins = QDir(QLibraryInfo::path(QLibraryInfo::PrefixPath))
                                .relativeFilePath(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    return root + "/" + plugins + "/designer/" + QStringLiteral(AGRAPH_DESIGNER_PLUGIN_NAME);
}

TEST(AGraphDesignerPlugin, IsInstalledWhereDesignerLooksAndOffersTheComponentInSamples)
{
    const QString path = installedPlugin(QStringLiteral(AGRAPH_DESIGNER_ROOT));
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    QPluginLoader loader(path);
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

}  // namespace
