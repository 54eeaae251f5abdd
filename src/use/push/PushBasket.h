// SPDX-License-Identifier: GPL-3.0-or-later
// The push basket: the records chosen for the browser-based companion, each with its rights on
// electronic files and its reservation right, one validity period for the whole basket, and the
// push that writes them as a set for the companion's receivers.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace pelor {

struct Session;

// One row of the basket list.
struct PushItem {
    QString caption;   // 所属档案/专题: catalogue node, topic node + " (专题)", or the library name
    QString keyword;   // 档号
    QString title;     // 标题
    QString rights = QStringLiteral("浏览下载打印");  // 电子文件权限
    QString reserve = QStringLiteral("有");           // 预约权限
    QString table;     // the record's table
    int did = 0;       // the record's DID
};

// EFILERIGHT of a rights text: 0 browse, 1 download, 2 print, 3 download and print.
int EFileRightOf(const QString& rights);
// YYRIGHT of a reservation text: 1 when it holds "有".
int ReservationRightOf(const QString& reserve);
// The rights text of the two boxes: "浏览" then "下载" and/or "打印".
QString RightsText(bool download, bool print);
QString ReserveText(bool reserve);

// The date the companion reads as "no period".
QDate ZeroDate();

// The validity period; the zero date until set.
struct PushPeriod {
    QDate begin = ZeroDate();
    QDate end = ZeroDate();
    bool set = false;
};
// The text of panelTmpRight for a period (the hint when none is set).
QString PeriodPanelText(const PushPeriod& period);

class PushBasket {
public:
    // The one basket of the program, made on first use.
    static PushBasket& Instance();

    const QList<PushItem>& items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }
    // Adds a record chosen on the workbench or in the cross-type search.
    void add(const PushItem& item) { m_items.append(item); }
    void removeAt(QList<int> rows);
    void clear() { m_items.clear(); }
    void setRights(int row, const QString& rights, const QString& reserve);

    const PushPeriod& period() const { return m_period; }
    void setPeriod(const QDate& begin, const QDate& end) { m_period = {begin, end, true}; }

    // The window is shown: no push attempted from it yet.
    void shown() { m_attempted = false; m_firstDid = -1; m_setDid = -1; }
    bool attempted() const { return m_attempted; }
    int firstDid() const { return m_firstDid; }
    int setDid() const { return m_setDid; }
    // The statement of 打印推送清单: the rows of the last push's set.
    QString printStatement() const;

    // Writes the basket in one transaction: the set, its rows, a log row per item (each in a
    // savepoint of its own, lost alone when it fails) and the answered request's ISSEND.
    // receivers is the requester's code or "$" codes "$"; targetNames the chosen users' names
    // (empty for an answer). True on success; the items are then cleared, the period kept.
    bool SendBasket(Session& session, const QString& receivers, const QString& topic, int sendType,
                    int requestDid, const QString& targetNames = {});

private:
    bool write(Session& session, const QString& receivers, const QString& topic, int sendType,
               int requestDid, const QString& targetNames);

    QList<PushItem> m_items;
    PushPeriod m_period;
    bool m_attempted = false;
    int m_firstDid = -1;
    int m_setDid = -1;
};

}  // namespace pelor
