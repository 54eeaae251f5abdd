// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer-package settings window opened from 防扩散管理, offscreen.
#include "archive/forms/RelatedModules.h"
#include "archive/forms/TfrmViewEFileSet.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "core/schema/Ensure.h"
#include "related_fixture.h"
#include "settings/StorageConfig.h"
#include "support/FtpTestServer.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

class NoHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

const NavItemDef* navItem(const QString& caption)
{
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& item : panel.items)
            if (item.caption == caption)
                return &item;
    return nullptr;
}

void whenWindow(const QString& name, std::function<void(QWidget*)> act)
{
    QTimer::singleShot(10, [name, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != name) {
            whenWindow(name, act);
            return;
        }
        act(w);
    });
}

void screenshot(QWidget* w, const char* name)
{
    if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR"))
        w->grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath(QLatin1String(name)));
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class PackageWindow : public RelatedDb {};

TEST_P(PackageWindow, OpensFromTheNavigationWritesTheRestrictionsAndBuildsThePackage)
{
    SchemaBuilder b(*sess);
    ASSERT_TRUE(DefineTable(b, "S_FWQPZ"));
    ASSERT_TRUE(EnsureColumnWidth(*sess, "S_FWQPZ", "PASSWD", 400));
    FtpTestServer server{"keeper", "p;w"};
    ASSERT_TRUE(server.ok());
    StorageConfig c;
    c.name = "ftp";
    c.ccfs = kStorageFileServer;
    c.server = "127.0.0.1";
    c.port = QString::number(server.port());
    c.user = "keeper";
    c.password = "p;w";
    c.dbName = "arch";
    ASSERT_EQ(AddStorageRow(*sess, c), StorageWrite::Done);
    const QString staged = QDir(sess->programDir).filePath("EFILEVIEW/report.pdf");
    QDir().mkpath(QFileInfo(staged).path());
    {
        QFile f(staged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF report");
    }
    QTemporaryDir package;

    const NavItemDef* item = navItem("防扩散管理");
    ASSERT_TRUE(item);
    ModuleRegistry registry;
    RegisterRelatedModules(registry);
    ASSERT_TRUE(registry.Has(item->entry));
    bool countEnabledBefore = true, countEnabledAfter = false, packageEnabled = false, packageAfter = true;
    QString caption;
    whenWindow("TfrmViewEFileSet", [&](QWidget* w) {
        auto* form = static_cast<TfrmViewEFileSet*>(w);
        caption = form->windowTitle();
        countEnabledBefore = form->findChild<QSpinBox*>("edtViewNum")->isEnabled();
        form->findChild<QCheckBox*>("chkViewNum")->setChecked(true);
        countEnabledAfter = form->findChild<QSpinBox*>("edtViewNum")->isEnabled();
        form->findChild<QSpinBox*>("edtViewNum")->setValue(3);
        form->findChild<QCheckBox*>("chkViewTime")->setChecked(true);
        form->findChild<QDateEdit*>("dtpBegin")->setDate(QDate(2010, 1, 1));
        form->findChild<QDateEdit*>("dtpEnd")->setDate(QDate(2010, 1, 31));
        packageEnabled = form->findChild<QPushButton*>("btnPackage")->isEnabled();
        screenshot(form, "issue-50-viewefileset.png");
        whenWindow("TfrmPZMSelect", [](QWidget* picker) {
            auto* list = picker->findChild<QListWidget*>("ListBox1");
            EXPECT_EQ(list->count(), 1);
            EXPECT_EQ(list->currentItem()->text(), "ftp");
            picker->findChild<QPushButton*>("btnOK")->click();
        });
        form->findChild<QPushButton*>("btnSetFile")->click();
        form->buildPackage(package.path());
        packageAfter = form->findChild<QPushButton*>("btnPackage")->isEnabled();
        form->findChild<QPushButton*>("btnExit")->click();
    });
    ASSERT_TRUE(registry.Call(item->entry, *sess, *std::make_unique<NoHost>(), item->entryArgument()));
    EXPECT_EQ(caption, "文件防扩散设置");
    EXPECT_FALSE(countEnabledBefore);
    EXPECT_TRUE(countEnabledAfter);
    EXPECT_TRUE(packageEnabled);
    EXPECT_FALSE(packageAfter);
    const QByteArray sent = ReadFile(QDir(server.root()).filePath("SetFile.txt"));
    EXPECT_TRUE(sent.contains("ViewNumValue=3\n"));
    EXPECT_TRUE(sent.contains("ViewTimeIntervalBeginValue=2010-01-01\n"));
    EXPECT_TRUE(sent.contains("ViewTimeIntervalLastViewValue=2010-01-01\n"));
    EXPECT_EQ(prompter.texts(), (QStringList{"配置文件生成成功。", "浏览程序生成成功。"}));
    EXPECT_TRUE(QFileInfo::exists(QDir(package.path()).filePath("EFILE/Encript_report.pdf")));
}

TEST_P(PackageWindow, AStoppedServerIsReportedAndTheFileStillWritten)
{
    SchemaBuilder b(*sess);
    ASSERT_TRUE(DefineTable(b, "S_FWQPZ"));
    ASSERT_TRUE(EnsureColumnWidth(*sess, "S_FWQPZ", "PASSWD", 400));
    StorageConfig c;
    c.name = "down";
    c.ccfs = kStorageFileServer;
    c.server = "127.0.0.1";
    c.port = "1";  // nothing listens there
    c.user = "keeper";
    c.password = "x";
    c.dbName = "arch";
    ASSERT_EQ(AddStorageRow(*sess, c), StorageWrite::Done);
    TfrmViewEFileSet form(*sess, nullptr);
    EXPECT_FALSE(form.findChild<QPushButton*>("btnPackage")->isEnabled());  // nothing staged
    form.WriteSetFile("down");
    EXPECT_EQ(prompter.texts(), (QStringList{"文件上载到Ftp服务器出错!", "配置文件生成成功。"}));
    EXPECT_TRUE(QFileInfo::exists(SetFilePath(sess->programDir)));
}

PELOR_BOTH_BACKENDS(PackageWindow);
