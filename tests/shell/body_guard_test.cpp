/*
 * Checks how marks are issued and admitted. A mark is a nonce, a dot and the nonce's HMAC-SHA256
 * under the guard's secret. Most tests sign marks themselves, so the format is checked apart from
 * `issue`; one lets a guard issue marks and another with the same secret admit them. Admission has
 * state: a guard remembers a limited number of nonces, so the order of calls matters.
 */
#include "shell/gtk/body_guard.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace studio::shell::gtk {
namespace {

// The digest comes back as an allocated string, which is copied into the mark before it is freed.
// It has 64 hexadecimal digits.
std::string mark_for(const std::string& secret, const std::string& nonce) {
    gchar* mac =
        g_compute_hmac_for_string(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(secret.data()),
                                  secret.size(), nonce.c_str(), -1);
    std::string mark = nonce + "." + mac;
    g_free(mac);
    return mark;
}

// A nonce of the form the guard issues: 32 hexadecimal digits.
std::string nonce(unsigned number) {
    // 32 digits and the terminating null.
    char text[33];
    g_snprintf(text, sizeof text, "%032x", number);
    return text;
}

TEST(BodyGuard, AdmitsEachValidMarkOnce) {
    Result<BodyGuard> guard = BodyGuard::create();
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->secret().size(), 64u);
    // Digits of either case are accepted in a nonce.
    std::string mark = mark_for(guard->secret(), "0123456789abcdef0123456789ABCDEF");
    EXPECT_TRUE(guard->admit(mark));
    EXPECT_FALSE(guard->admit(mark));
    EXPECT_TRUE(guard->admit(mark_for(guard->secret(), nonce(1))));
}

TEST(BodyGuard, ForgetsOnlyTheOldestMarksOnceItsMemoryIsFull) {
    Result<BodyGuard> guard = BodyGuard::create();
    ASSERT_TRUE(guard);
    const unsigned remembered = BodyGuard::remembered_nonces;
    // Goes two past the limit, which pushes out nonces 0 and 1.
    for (unsigned i = 0; i < remembered + 2; ++i) {
        ASSERT_TRUE(guard->admit(mark_for(guard->secret(), nonce(i)))) << i;
    }
    // Every one after the first two is still refused; the first two have made room.
    for (unsigned i : {2u, 3u, remembered / 2, remembered + 1}) {
        EXPECT_FALSE(guard->admit(mark_for(guard->secret(), nonce(i)))) << i;
    }
    EXPECT_TRUE(guard->admit(mark_for(guard->secret(), nonce(0))));
    EXPECT_TRUE(guard->admit(mark_for(guard->secret(), nonce(1))));
    // Which made room in turn by forgetting the next oldest, 2 and 3, and no others.
    EXPECT_TRUE(guard->admit(mark_for(guard->secret(), nonce(2))));
    // Admitting 2 again pushed out 4, so 5 is now the oldest one remembered.
    EXPECT_FALSE(guard->admit(mark_for(guard->secret(), nonce(5))));
}

TEST(BodyGuard, RefusesForgedMarks) {
    Result<BodyGuard> guard = BodyGuard::create();
    ASSERT_TRUE(guard);
    // Never admitted itself, so no refusal below can come from its nonce being used up.
    std::string valid = mark_for(guard->secret(), nonce(1));
    std::string tampered = valid;
    // Picks a digit that surely differs from the last one.
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    // Signed with the secret, but not a nonce the guard issues.
    const std::string not_issued[] = {"n1", nonce(1).substr(1), nonce(1) + "0",
                                      "0123456789abcdef0123456789abcdeg"};
    // Besides wrong signatures, the list has marks with parts left out, the bare secret, two marks
    // joined by a comma and a nonce of 1,048,576 characters.
    for (const std::string& mark :
         {std::string(), nonce(1), nonce(1) + ".", tampered, mark_for("another secret", nonce(2)),
          guard->secret(), valid + ", " + valid, mark_for(guard->secret(), not_issued[0]),
          mark_for(guard->secret(), not_issued[1]), mark_for(guard->secret(), not_issued[2]),
          mark_for(guard->secret(), not_issued[3]),
          mark_for(guard->secret(), std::string(1 << 20, 'n'))}) {
        EXPECT_FALSE(guard->admit(mark)) << mark;
    }
}

TEST(BodyGuard, MarksIssuedWithTheSecretAreAdmittedOnceByAnotherGuard) {
    Result<BodyGuard> ui = BodyGuard::create();
    ASSERT_TRUE(ui);
    // Shares the secret but not the memory of used nonces, so single use is enforced by `ui`,
    // which admits.
    const BodyGuard web(ui->secret());
    const std::vector<std::string> batch = web.issue(64);
    ASSERT_EQ(batch.size(), 64u);
    const std::set<std::string> distinct(batch.begin(), batch.end());
    EXPECT_EQ(distinct.size(), batch.size());
    for (const std::string& mark : batch) {
        // 32 digits of nonce, the dot and 64 digits of digest.
        EXPECT_EQ(mark.size(), 97u) << mark;
        EXPECT_TRUE(ui->admit(mark)) << mark;
        EXPECT_FALSE(ui->admit(mark)) << mark;
    }
    EXPECT_NE(web.issue(1), web.issue(1));
    EXPECT_TRUE(web.issue(0).empty());
    EXPECT_FALSE(BodyGuard("another secret").admit(BodyGuard(ui->secret()).issue(1).front()));
}

TEST(BodyGuard, SecretsDifferBetweenRuns) {
    EXPECT_NE(BodyGuard::create()->secret(), BodyGuard::create()->secret());
}

} // namespace
} // namespace studio::shell::gtk
