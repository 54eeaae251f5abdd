// SPDX-License-Identifier: GPL-3.0-or-later
// A form over D_FILE2 with the special fields 分类号 (FLH), 分类名称 (FLNAME), 主题词 (ZTC) and
// 库房位置, the classes A > A1 > A11 and B of archive type 2, the index-word, connector,
// subject-term and archive-type tables, and pickers that answer what the test says.
#pragma once

#include "core/schema/SystemTables.h"
#include "form_fixture.h"

namespace pelor::test {

struct FakeClassPicker : views::ClassificationPicker {
    bool PickClass(const QString& libCode, QString& number, QString& name) override
    {
        asked << libCode;
        if (!answer)
            return false;
        number = QStringLiteral("A-A1");
        name = QStringLiteral("甲一");
        return true;
    }
    QStringList asked;
    bool answer = true;
};

// Answers a fixed place and remembers what it was given.
struct FakeStoreroom : views::StoreroomLocationPicker {
    QString PickStoreroomLocation(const QString& libCode, const QString& current, const QString& did,
                                  const QString& title) override
    {
        // Overwritten by each call, so a test sees the last request only, whereas the class
        // picker's log grows.
        given = QStringList{libCode, current, did, title};
        return answer;
    }
    QStringList given;
    QString answer = QStringLiteral("K1-A-2-3");
};

// SetUp composes no components, so ctl finds nothing until the test has called form().
class FormHints : public FormDb {
protected:
    void SetUp() override
    {
        FormDb::SetUp();
        // Asked again here because the return inside FormDb::SetUp leaves only that function.
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaBuilder b(session());
        for (const char* t : {"S_ZDSYFLH", "S_LJF", "P_ZTC", "S_DALX"})
            ASSERT_TRUE(DefineTable(b, QString::fromLatin1(t))) << t << qPrintable(db().lastError());
        // With code 2 the name pattern becomes D_CLASSIFY2, the table that addClass fills.
        ASSERT_TRUE(DefineTable(b, QStringLiteral("D_CLASSIFY{code}"),
                                {{QStringLiteral("code"), QStringLiteral("2")},
                                 {QStringLiteral("typename"), QStringLiteral("文书")}}))
            << qPrintable(db().lastError());
        // FormDb created D_FILE2 without these columns. The dialect writes the statement, so no
        // SQL of one particular backend stands here.
        for (const char* col : {"FLH", "FLNAME", "ZTC", "KFWZ"})
            run(db().dialect().addColumn(QStringLiteral("D_FILE2"),
                                         QString::fromLatin1(col) + db().dialect().columnType(1, QStringLiteral("200"))));
        // Replaces the lines set by FormDb. 档号, 页数, 日期 and 密级 are no longer aliases, and form()
        // uses just the five names listed here.
        loader->View().SqlLines() = QStringList{
            QStringLiteral("SELECT"), QStringLiteral("  TITLE AS \"题名\","), QStringLiteral("  FLH AS \"分类号\","),
            QStringLiteral("  FLNAME AS \"分类名称\","), QStringLiteral("  ZTC AS \"主题词\","),
            QStringLiteral("  KFWZ AS \"库房位置\""), QStringLiteral("FROM D_FILE2")};
        // A, A1 under it, A11 under that; B alone at the top.
        addClass(1, 0, "A", "甲");
        // The second argument is the parent's DID, with 0 for the top: A11 has PID 2, which is A1,
        // whose PID 1 is A.
        addClass(2, 1, "A1", "甲一");
        addClass(3, 2, "A11", "甲一一");
        addClass(4, 0, "B", "乙");
        loader->ClassPicker = &picker;
        loader->StoreroomPicker = &storeroom;
    }
    void addClass(int did, int pid, const char* code, const char* name)
    {
        run("INSERT INTO D_CLASSIFY2(DID,PID,FLCODE,FLMC) VALUES(?,?,?,?)",
            {did, pid, QString::fromUtf8(code), QString::fromUtf8(name)});
    }
    void addWord(int did, int classDid, const QString& word, const QString& lib = QStringLiteral("2"))
    {
        // PID ties the word to a class by the class's DID, not by its code: classDid 3 means A11.
        // Passing another lib makes a word that belongs to a different library than the loader's
        // 2.
        run("INSERT INTO S_ZDSYFLH(DID,PID,LIBCODE,SYGJZ) VALUES(?,?,?,?)", {did, classDid, lib, word});
    }
    void addConnector(int did, const QString& ljf)
    {
        // The library is fixed at 2, the same as the loader's LibCode.
        run("INSERT INTO S_LJF(DID,LIBCODE,LJF) VALUES(?,2,?)", {did, ljf});
    }
    void addTerm(const QString& term) { run("INSERT INTO P_ZTC(ZTCMC) VALUES(?)", {term}); }
    void form(bool memo = false)
    {
        add(views::etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"), {10, 10, 109, 29});
        // A second control on the field 题名. ctl looks up component names, so the MEM_ prefix keeps
        // the two apart.
        if (memo)
            add(views::etMemo, QStringLiteral("MEM_题名"), QStringLiteral("题名"), {10, 200, 109, 259});
        add(views::etEdit, QStringLiteral("EDT_分类号"), QStringLiteral("分类号"), {10, 40, 109, 59});
        add(views::etEdit, QStringLiteral("EDT_分类名称"), QStringLiteral("分类名称"), {10, 70, 109, 89});
        add(views::etEdit, QStringLiteral("EDT_主题词"), QStringLiteral("主题词"), {10, 100, 109, 119});
        add(views::etEdit, QStringLiteral("EDT_库房位置"), QStringLiteral("库房位置"), {10, 130, 109, 149});
        create();
    }
    // Writes the control's text directly, without sending a key or any other event through the
    // loader.
    void title(const QString& text) { ctl(QStringLiteral("EDT_题名")).text = text; }
    // Return in the 分类号 edit.
    QString indexClass()
    {
        // The key goes through the loader's own handler, and the control is looked up again
        // afterwards to read what the handler left there.
        loader->KeyPress(&ctl(QStringLiteral("EDT_分类号")), views::TVFMLoader::kReturn);
        return ctl(QStringLiteral("EDT_分类号")).text;
    }
    QString indexTerms()
    {
        loader->DblClick(&ctl(QStringLiteral("EDT_主题词")));
        return ctl(QStringLiteral("EDT_主题词")).text;
    }

    FakeClassPicker picker;
    FakeStoreroom storeroom;
};

}  // namespace pelor::test
