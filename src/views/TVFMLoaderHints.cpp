// SPDX-License-Identifier: GPL-3.0-or-later
// The help of the special edits of an entry form: the classification number picked or indexed
// from the title, the subject terms indexed from the title, and the storeroom location picked.
#include "views/TVFMLoader.h"

#include "controls/trees/FlbQuery.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "views/ViewMessages.h"

#include <QSet>

namespace pelor::views {

namespace {

enum HelpField { hfNone = 0, hfClassNumber, hfSubjectTerms, hfStoreroom };

// The longest substring the lookups form, in characters.
constexpr int kLongestWord = 30;
// Bound values per IN list; the lists are joined by OR in one statement.
constexpr int kValuesPerList = 100;

const QString kClassPlace = QStringLiteral("TVFMLOADER.AUTOINDEXCLASS");

// Every substring of the title of 1 to 30 characters at every start.
QStringList substringsOf(const QString& title)
{
    QStringList out;
    const int longest = std::min<int>(kLongestWord, int(title.size()));
    for (int len = 1; len <= longest; ++len)
        for (int start = 0; start + len <= title.size(); ++start)
            out << title.mid(start, len);
    return out;
}

// "(col IN (?,…) OR col IN (?,…))" over the words, their values appended to binds.
QString inLists(const QString& column, const QStringList& words, QVariantList& binds)
{
    QStringList lists;
    for (qsizetype from = 0; from < words.size(); from += kValuesPerList) {
        const QStringList part = words.mid(from, kValuesPerList);
        for (const QString& w : part)
            binds << w;
        lists << column + QStringLiteral(" IN (")
                     + QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','))
                     + QLatin1Char(')');
    }
    return QLatin1Char('(') + lists.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

std::optional<QString> classTable(const QString& libCode)
{
    const auto code = IntOf(libCode);
    if (!code)
        return std::nullopt;
    return QStringLiteral("D_CLASSIFY%1").arg(*code);
}

// The byte offsets of the title's GBK text where a character starts, and its length.
QSet<int> characterStarts(const QString& title, int& length)
{
    QSet<int> starts;
    length = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        starts.insert(length);
        const qsizetype n = title.at(i).isHighSurrogate() && i + 1 < title.size() ? 2 : 1;
        length += GbkByteLength(title.mid(i, n));
        i += n - 1;
    }
    return starts;
}

}  // namespace

int TVFMLoader::helpFieldOf(const FormControl& c) const
{
    if (c.kind != etEdit)
        return hfNone;
    const TComponentRecord* comp = c.component;
    if (!comp)
        return hfNone;
    const QString field = fieldOf(*comp);
    const QString expr = AliasToExpr(field).toUpper();
    if (expr == QLatin1String("FLH"))
        return hfClassNumber;
    if (expr == QLatin1String("ZTC"))
        return hfSubjectTerms;
    if (field == QStringLiteral("库房位置"))
        return hfStoreroom;
    return hfNone;
}

void TVFMLoader::setEditHelp(FormControl& c)
{
    switch (helpFieldOf(c)) {
    case hfClassNumber: c.hint = QStringLiteral("双击选取分类号,回车自动索引分类号"); break;
    case hfSubjectTerms: c.hint = QStringLiteral("双击可进行自动标引"); break;
    case hfStoreroom:
        c.hint = QStringLiteral("双击可查看库房");
        c.readOnly = true;
        break;
    default: return;
    }
    c.helpCursor = true;
}

bool TVFMLoader::FieldDblClick(FormControl& edit)
{
    switch (helpFieldOf(edit)) {
    case hfClassNumber: PickClassification(edit); return true;
    case hfSubjectTerms: IndexSubjectTerms(edit); return true;
    case hfStoreroom: PickStoreroomPlace(edit); return true;
    default: return false;
    }
}

void TVFMLoader::ClassIndexReturn(FormControl& edit, TComponentRecord* comp)
{
    AutoIndexClass(edit, comp);
}

QString TVFMLoader::TitleText() const
{
    if (TitleMemo)
        return TrimLow(TitleMemo->text);
    if (TitleEdit)
        return TrimLow(TitleEdit->text);
    return {};
}

void TVFMLoader::setClassName(const QString& name)
{
    for (const auto& comp : m_components) {
        if (AliasToExpr(fieldOf(*comp)).toUpper() != QLatin1String("FLNAME"))
            continue;
        FormControl* c = ControlOf(comp.get());
        if (c && c->kind == etEdit) {
            c->text = name;
            changed(*c);
        }
        return;
    }
}

void TVFMLoader::PickClassification(FormControl& edit)
{
    QString code = LibCode;
    if (LibType >= ltLibSw && LibType <= ltLibQtwj) {
        bool ok = false;
        const QVariantList row = m_ctx.db().row(
            m_ctx.db().dialect().limitRows(
                QStringLiteral("SELECT CODE FROM S_DALX WHERE (GLMS=0 OR GLMS=1) AND STATUS=0 ORDER BY DID"), 1),
            {}, &ok);
        if (!ok || row.isEmpty())
            return;
        code = row.first().toString();
    }
    if (!ClassPicker)
        return;
    QString number;
    QString name;
    if (!ClassPicker->PickClass(code, number, name))
        return;
    edit.text = number;
    changed(edit);
    setClassName(name);
}

QString TVFMLoader::BuildClassPath(int did)
{
    const auto table = classTable(LibCode);
    if (!table)
        throw ViewError(QStringLiteral("无效的档案类型:") + LibCode, QStringLiteral("TVFMLOADER.BUILDCLASSPATH"));
    QStringList codes;
    QSet<int> seen;  // a chain that loops back ends where it started
    pelor::Query q(m_ctx.db());
    int current = did;
    while (!seen.contains(current)) {
        seen.insert(current);
        if (!q.open(QStringLiteral("SELECT FLCODE,PID FROM %1 WHERE DID=?").arg(*table), {current}))
            throw ViewError(m_ctx.db().lastError(), QStringLiteral("TVFMLOADER.BUILDCLASSPATH"));
        if (q.eof())
            break;
        codes.prepend(TrimLow(q.value(0).toString()));
        if (q.value(1).isNull() || q.value(1).toInt() == 0)
            break;
        current = q.value(1).toInt();
    }
    ClassPath = codes.join(QLatin1Char('.'));
    return ClassPath;
}

void TVFMLoader::AutoIndexClass(FormControl& edit, TComponentRecord* comp)
{
    (void)comp;
    const QString title = TitleText();
    if (title.isEmpty())
        return;
    const auto table = classTable(LibCode);
    if (!table)
        return;
    Database& db = m_ctx.db();
    QVariantList binds{LibCode};
    const QString where = inLists(QStringLiteral("SYGJZ"), substringsOf(title), binds);
    const QString sql = db.dialect().limitRows(
        QStringLiteral("SELECT PID FROM S_ZDSYFLH WHERE LIBCODE=? AND ") + where + QStringLiteral(" ORDER BY ")
            + db.dialect().longestFirst(db.dialect().castToText(QStringLiteral("DID")), QStringLiteral("DID")),
        1);
    bool ok = false;
    const QVariantList word = db.row(sql, binds, &ok);
    if (!ok)
        throw ViewError(db.lastError(), kClassPlace);
    if (word.isEmpty() || word.first().isNull())
        return;
    const QVariantList cls =
        db.row(QStringLiteral("SELECT FLMC,FLCODE,PID FROM %1 WHERE DID=?").arg(*table), {word.first().toInt()}, &ok);
    if (!ok)
        throw ViewError(db.lastError(), kClassPlace);
    if (cls.isEmpty() || cls.at(2).isNull())
        return;
    const QStringList segments = BuildClassPath(word.first().toInt()).split(QLatin1Char('.'));
    QStringList connectors;
    if (!LoadConnectors(m_ctx.session, LibCode, connectors))
        return;
    QString number = segments.first();
    for (qsizetype i = 1; i < segments.size(); ++i) {
        if (i - 1 < connectors.size())
            number += connectors[i - 1];
        number += segments[i];
    }
    edit.text = number;
    changed(edit);
    setClassName(cls.first().toString());
}

void TVFMLoader::IndexSubjectTerms(FormControl& edit)
{
    const QString title = TitleText();
    if (title.isEmpty())
        return;
    Database& db = m_ctx.db();
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT ZTCMC FROM P_ZTC WHERE ")
                        + inLists(QStringLiteral("ZTCMC"), substringsOf(title), binds) + QStringLiteral(" ORDER BY ")
                        + db.dialect().longestFirst(QStringLiteral("ZTCMC"), QStringLiteral("ZTCMC"));
    QStringList terms;
    pelor::Query q(db);
    if (!q.open(sql, binds))
        return;
    for (; !q.eof(); q.next())
        terms << q.value(0).toString();
    q.close();

    const QByteArray bytes = ToGbk(title);
    int length = 0;
    const QSet<int> starts = characterStarts(title, length);
    struct Place {
        int term;
        int pos;
        int len;
        bool alive;
    };
    QList<Place> places;
    QList<int> owner(bytes.size(), -1);  // the place starting at or covering each byte
    QList<int> held(terms.size(), 0);    // live places per term
    auto placeAll = [&](int t) {
        const QByteArray tb = ToGbk(terms[t]);
        if (tb.isEmpty())
            return;
        for (int p = int(bytes.indexOf(tb)); p >= 0; p = int(bytes.indexOf(tb, p + 1))) {
            if (!starts.contains(p) || owner[p] != -1)
                continue;
            for (int b = p; b < p + tb.size(); ++b) {
                const int o = owner[b];
                if (o == -1 || places[o].pos != b)
                    continue;
                places[o].alive = false;
                --held[places[o].term];
                for (int c = places[o].pos; c < places[o].pos + places[o].len; ++c)
                    owner[c] = -1;
            }
            const int id = int(places.size());
            places.append({t, p, int(tb.size()), true});
            ++held[t];
            for (int b = p; b < p + tb.size(); ++b)
                owner[b] = id;
        }
    };
    for (int t = 0; t < terms.size(); ++t)
        placeAll(t);
    for (int t = 0; t < terms.size(); ++t)
        if (held[t] > 0)
            placeAll(t);

    QString result;
    QSet<int> listed;
    for (int b = 0; b < bytes.size(); ++b) {
        const int o = owner[b];
        if (o == -1 || places[o].pos != b || listed.contains(places[o].term))
            continue;
        listed.insert(places[o].term);
        result += terms[places[o].term] + QLatin1Char(' ');
    }
    edit.text = result;
    changed(edit);
}

void TVFMLoader::PickStoreroomPlace(FormControl& edit)
{
    const QString did = Query ? Query->textOf(QStringLiteral("DID")).value_or(QString()) : QString();
    if (did.isEmpty()) {
        MsgInfo(m_ctx.prompter(), QStringLiteral("请先保存此条目"));
        return;
    }
    const QString title = TitleText();
    if (title.isEmpty()) {
        MsgInfo(m_ctx.prompter(), QStringLiteral("请先输入题名"));
        return;
    }
    if (!StoreroomPicker)
        return;
    const QString place = StoreroomPicker->PickStoreroomLocation(LibCode, edit.text, did, title);
    if (!place.isEmpty()) {
        edit.text = place;
        changed(edit);
    }
}

}  // namespace pelor::views
