// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SecretBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

QString keyFile(const QTemporaryDir& dir) { return QDir(dir.path()).filePath(kSecretKeyFile); }

}  // namespace

TEST(SecretBox, SealsUnderAnOwnerOnlyKeyAndOpensAgain)
{
    QTemporaryDir dir;
    ASSERT_FALSE(QFileInfo::exists(keyFile(dir)));
    // The folder has no key file yet, so this first call creates it; its permissions are checked
    // below.
    const auto sealed = SealSecret(dir.path(), "p@ss;x");
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(IsSealed(*sealed));
    EXPECT_FALSE(sealed->contains("p@ss"));
    const QFileDevice::Permissions p = QFileInfo(keyFile(dir)).permissions();
    EXPECT_TRUE(p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner));
    for (auto other : {QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ReadOther,
                       QFileDevice::WriteOther})
        EXPECT_FALSE(p.testFlag(other));
    EXPECT_EQ(RevealSecret(dir.path(), *sealed), QString("p@ss;x"));
    // A fresh nonce every time: equal passwords do not give equal texts.
    EXPECT_NE(*SealSecret(dir.path(), "p@ss;x"), *sealed);
    EXPECT_EQ(RevealSecret(dir.path(), *SealSecret(dir.path(), "密码 ü")), QString("密码 ü"));
}

TEST(SecretBox, UnmarkedTextIsThePasswordItselfAndEmptyStaysEmpty)
{
    QTemporaryDir dir;
    // Text without the seal mark comes back as it is and needs no key. Neither this call nor
    // sealing an empty password may create the key file.
    EXPECT_EQ(RevealSecret(dir.path(), "abc"), QString("abc"));
    EXPECT_EQ(SealSecret(dir.path(), ""), QString());
    EXPECT_FALSE(QFileInfo::exists(keyFile(dir)));
}

TEST(SecretBox, AlteredTextOrAnotherKeyDoesNotOpen)
{
    QTemporaryDir a, b;
    const QString sealed = *SealSecret(a.path(), "secret");
    QString altered = sealed;
    const int mid = int(altered.size() / 2);
    // Picks a letter that differs from the one there: A becomes B, anything else becomes A. The
    // text is therefore sure to change.
    altered[mid] = altered[mid] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(RevealSecret(a.path(), altered));
    EXPECT_FALSE(RevealSecret(b.path(), sealed));  // no key file there
    // Gives the second folder a key of its own, so the next failure comes from a wrong key, not a
    // missing one.
    ASSERT_TRUE(SealSecret(b.path(), "other"));
    EXPECT_FALSE(RevealSecret(b.path(), sealed));  // another key
    EXPECT_FALSE(RevealSecret(a.path(), QString(kSealMark) + "!!notbase64"));
}

TEST(SecretBox, ABrokenKeyFileIsNotReplaced)
{
    QTemporaryDir dir;
    QFile f(keyFile(dir));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short\n");
    f.close();
    // Sealing must fail here and leave the file alone. A new key in its place could not open texts
    // sealed under the old one.
    EXPECT_FALSE(SealSecret(dir.path(), "x"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("short\n"));
}
