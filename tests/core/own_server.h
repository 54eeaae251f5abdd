// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture on a PostgreSQL server of its own, which the test may halt and resume as a server
// restart, bothering no other test: the database fixture Base is made on it.
#pragma once

#include <QList>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace pelor::test {

// Runs scripts/pg-server with the arguments; its standard output into *out.
inline bool PgServer(const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(PELOR_PG_SERVER_SCRIPT), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

template <typename Base>
class OwnServer : public Base {
protected:
    void SetUp() override
    {
        if (!this->isPostgres())
            GTEST_SKIP() << "only a database server can restart";
        if (!PostgresAvailable())
            GTEST_SKIP() << "no PostgreSQL server (run the test command)";
        QString env;
        ASSERT_TRUE(PgServer({QStringLiteral("start")}, &env));
        static const QRegularExpression line(QStringLiteral("^export (\\w+)=(.*)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(env); it.hasNext();) {
            const auto m = it.next();
            const QByteArray name = m.captured(1).toLatin1();
            m_saved.append({name, qgetenv(name.constData())});
            qputenv(name.constData(), m.captured(2).toLocal8Bit());
        }
        m_dir = qEnvironmentVariable("PELOR_PG_DIR");
        Base::SetUp();
    }

    void TearDown() override
    {
        Base::TearDown();
        for (const auto& [name, value] : m_saved)
            qputenv(name.constData(), value);
        if (!m_dir.isEmpty())
            PgServer({QStringLiteral("stop"), m_dir});
    }

    bool halt() { return PgServer({QStringLiteral("halt"), m_dir}); }
    bool resume() { return PgServer({QStringLiteral("resume"), m_dir}); }

private:
    QList<QPair<QByteArray, QByteArray>> m_saved;
    QString m_dir;
};

}  // namespace pelor::test
