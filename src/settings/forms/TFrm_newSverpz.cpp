// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_newSverpz.h"

#include "settings/forms/FormParts.h"
#include "settings/forms/TForm_SaveFileSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelor {

// Shows storage configurations and acts as the view of m_logic, which holds the rules. User
// signals are forwarded to m_logic, and it answers through the StorageConfigView methods below,
// which read, fill, clear or enable the widgets. build() has to run before m_logic.Show(), because
// those methods dereference widgets that do not exist earlier. The signals chosen in build() fire
// on user action only, so filling the widgets from code does not call back into the logic.
TFrm_newSverpz::TFrm_newSverpz(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_logic(session, *this)
{
    build();
    m_logic.Show();
}

void TFrm_newSverpz::build()
{
    setObjectName(QStringLiteral("Frm_newSverpz"));
    setWindowTitle(QStringLiteral("电子文件存储配置管理"));
    auto* top = new QVBoxLayout(this);
    auto* hint = NamedLabel(this, "lblHint", "挂接电子文件可通过数据库和文件服务器两种方式进行电子文件存储");
    top->addWidget(hint);

    auto* body = new QHBoxLayout;
    top->addLayout(body);
    auto* names = new QGroupBox(QStringLiteral("配置名"), this);
    names->setObjectName(QStringLiteral("gbNames"));
    auto* namesLayout = new QVBoxLayout(names);
    lstNames = new QListWidget(names);
    lstNames->setObjectName(QStringLiteral("lstNames"));
    namesLayout->addWidget(lstNames);
    body->addWidget(names);

    auto* config = new QGroupBox(QStringLiteral("配置信息"), this);
    config->setObjectName(QStringLiteral("gbConfig"));
    auto* form = new QFormLayout(config);
    edName = NamedEdit(config, "edName", 64);
    form->addRow(QStringLiteral("配置名："), edName);
    auto* kind = new QGroupBox(QStringLiteral("电子文件存放方式"), config);
    kind->setObjectName(QStringLiteral("rgKind"));
    auto* kindLayout = new QHBoxLayout(kind);
    rbDatabase = new QRadioButton(QStringLiteral("数据库"), kind);
    rbDatabase->setObjectName(QStringLiteral("rbDatabase"));
    rbFileServer = new QRadioButton(QStringLiteral("文件服务器"), kind);
    rbFileServer->setObjectName(QStringLiteral("rbFileServer"));
    kindLayout->addWidget(rbDatabase);
    kindLayout->addWidget(rbFileServer);
    auto* kinds = new QButtonGroup(kind);
    // The button ids are the storage kinds themselves, so idClicked can pass its id straight to
    // KindChosen().
    kinds->addButton(rbDatabase, kStorageDatabase);
    kinds->addButton(rbFileServer, kStorageFileServer);
    rbDatabase->setChecked(true);
    form->addRow(kind);
    cmbDbType = new QComboBox(config);
    cmbDbType->setObjectName(QStringLiteral("cmbDbType"));
    // The position in this list is the value Fields() stores in dbType, for example 2 for
    // KingBase. Reordering or inserting entries would change the meaning of existing values.
    cmbDbType->addItems({QStringLiteral("SQL Server"), QStringLiteral("Oracle"),
                         QStringLiteral("KingBase"), QStringLiteral("IBM DB2"), QStringLiteral("SQLite")});
    // Starts with no type chosen; Fields() then reports dbType as -1.
    cmbDbType->setCurrentIndex(-1);
    form->addRow(QStringLiteral("数据库类型："), cmbDbType);
    edServer = NamedEdit(config, "edServer", 64);
    form->addRow(QStringLiteral("服务器地址："), edServer);
    edUser = NamedEdit(config, "edUser", 16);
    form->addRow(QStringLiteral("登录用户名："), edUser);
    edPassword = PasswordEdit(config, "edPassword", kStoragePasswordChars);
    form->addRow(QStringLiteral("登录密码："), edPassword);
    // Kept as a member, unlike the other row labels, because ApplyKindRule() changes its text.
    lblDbName = NamedLabel(config, "lblDbName", "数据库名：");
    edDbName = NamedEdit(config, "edDbName", 256);
    form->addRow(lblDbName, edDbName);
    edPort = NamedEdit(config, "edPort", 64);
    // Initial value only: ShowFields() overwrites it, and ClearFields() does not bring it back.
    edPort->setText(QStringLiteral("54321"));
    form->addRow(QStringLiteral("端口号："), edPort);
    edRemark = NamedEdit(config, "edRemark", 64);
    form->addRow(QStringLiteral("备注："), edRemark);
    chkDefault = new QCheckBox(QStringLiteral("系统默认配置"), config);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    form->addRow(chkDefault);
    body->addWidget(config, 1);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    btnAdd = NamedButton(this, "btnAdd", "添加配置", buttons);
    btnChange = NamedButton(this, "btnChange", "修改配置", buttons);
    btnDelete = NamedButton(this, "btnDelete", "删除配置", buttons);
    btnTest = NamedButton(this, "btnTest", "测试配置", buttons);
    btnPath = NamedButton(this, "btnPath", "存储路径设置", buttons);
    btnExit = NamedButton(this, "btnExit", "退出", buttons);

    // itemClicked rather than a current-row signal, so that setCurrentRow() in ShowNames() does
    // not trigger Select().
    connect(lstNames, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_logic.Select(lstNames->row(item)); });
    connect(kinds, &QButtonGroup::idClicked, this, [this](int id) { m_logic.KindChosen(id); });
    // activated is raised by a user's choice only; setting the index in ShowFields() stays silent.
    connect(cmbDbType, &QComboBox::activated, this, [this](int index) { m_logic.DbTypeChosen(index); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { m_logic.Add(); });
    connect(btnChange, &QPushButton::clicked, this, [this] { m_logic.Change(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { m_logic.Delete(); });
    connect(btnTest, &QPushButton::clicked, this, [this] { m_logic.Test(); });
    connect(btnPath, &QPushButton::clicked, this, [this] { openSaveRules(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_newSverpz::openSaveRules()
{
    // Modal and on the stack: exec() returns once the dialog is closed, and the object is
    // destroyed right after.
    TForm_SaveFileSetup rules(m_session, this);
    rules.exec();
}

// Takes the widget contents as they stand, without trimming or checking; any validation belongs to
// the caller.
StorageConfig TFrm_newSverpz::Fields() const
{
    StorageConfig c;
    c.name = edName->text();
    // Whatever is not the file server counts as database, the same two-way rule ShowFields() uses
    // in the other direction.
    c.ccfs = rbFileServer->isChecked() ? kStorageFileServer : kStorageDatabase;
    c.dbType = cmbDbType->currentIndex();
    c.server = edServer->text();
    c.user = edUser->text();
    c.password = edPassword->text();
    c.dbName = edDbName->text();
    c.port = edPort->text();
    c.remark = edRemark->text();
    c.isDefault = chkDefault->isChecked();
    return c;
}

void TFrm_newSverpz::ShowFields(const StorageConfig& c)
{
    edName->setText(c.name);
    (c.ccfs == kStorageFileServer ? rbFileServer : rbDatabase)->setChecked(true);
    // An index of -1 leaves the box without a selection.
    cmbDbType->setCurrentIndex(c.dbType);
    edServer->setText(c.server);
    edUser->setText(c.user);
    edPassword->setText(c.password);
    edDbName->setText(c.dbName);
    edPort->setText(c.port);
    edRemark->setText(c.remark);
    chkDefault->setChecked(c.isDefault);
}

// Empties the texts and returns to database storage. The port, the database type and the default
// tick keep their values, so a caller that wants them changed has to set them through
// ShowFields().
void TFrm_newSverpz::ClearFields()
{
    for (QLineEdit* e : {edName, edServer, edUser, edPassword, edDbName, edRemark})
        e->clear();
    // Checking the button from code raises no idClicked, so KindChosen() does not run and the
    // label and the type box are not adjusted here.
    rbDatabase->setChecked(true);
}

void TFrm_newSverpz::ApplyKindRule(const QString& dbNameLabel, bool dbTypeEnabled)
{
    lblDbName->setText(dbNameLabel);
    cmbDbType->setEnabled(dbTypeEnabled);
}

// Covers the connection fields only; the configuration name, database name and remark edits keep
// their state.
void TFrm_newSverpz::EnableServerFields(bool enabled)
{
    for (QLineEdit* e : {edServer, edUser, edPassword, edPort})
        e->setEnabled(enabled);
}

void TFrm_newSverpz::ShowNames(const QStringList& names, int current)
{
    lstNames->clear();
    lstNames->addItems(names);
    // clear() dropped the current row, so it is set anew; -1 leaves no row current.
    lstNames->setCurrentRow(current);
}

// Changing and deleting are switched together; the other buttons are not affected.
void TFrm_newSverpz::EnableRowCommands(bool enabled)
{
    btnDelete->setEnabled(enabled);
    btnChange->setEnabled(enabled);
}

}  // namespace pelor
