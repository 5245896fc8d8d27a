#include "shell/gtk/body_guard.h"

#include <glib.h>
#include <gtest/gtest.h>

namespace studio::shell::gtk {
namespace {

std::string mark_for(const std::string& secret, const std::string& nonce) {
    gchar* mac =
        g_compute_hmac_for_string(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(secret.data()),
                                  secret.size(), nonce.c_str(), -1);
    std::string mark = nonce + "." + mac;
    g_free(mac);
    return mark;
}

TEST(BodyGuard, AdmitsEachValidMarkOnce) {
    Result<BodyGuard> guard = BodyGuard::create();
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->secret().size(), 64u);
    std::string mark = mark_for(guard->secret(), "0123abcd");
    EXPECT_TRUE(guard->admit(mark));
    EXPECT_FALSE(guard->admit(mark));
    EXPECT_TRUE(guard->admit(mark_for(guard->secret(), "other")));
}

TEST(BodyGuard, RefusesForgedMarks) {
    Result<BodyGuard> guard = BodyGuard::create();
    ASSERT_TRUE(guard);
    std::string valid = mark_for(guard->secret(), "n1");
    std::string tampered = valid;
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    for (const std::string& mark :
         {std::string(), std::string("n1"), std::string("n1."), tampered,
          mark_for("another secret", "n2"), guard->secret(), valid + ", " + valid,
          mark_for(guard->secret(), std::string(1 << 20, 'n'))}) {
        EXPECT_FALSE(guard->admit(mark)) << mark;
    }
}

TEST(BodyGuard, MarksIssuedWithTheSecretAreAdmittedOnceByAnotherGuard) {
    Result<BodyGuard> ui = BodyGuard::create();
    ASSERT_TRUE(ui);
    const BodyGuard web(ui->secret());
    const std::string first = web.issue();
    const std::string second = web.issue();
    EXPECT_NE(first, second);
    EXPECT_TRUE(ui->admit(first));
    EXPECT_FALSE(ui->admit(first));
    EXPECT_TRUE(ui->admit(second));
    EXPECT_FALSE(BodyGuard("another secret").admit(BodyGuard(ui->secret()).issue()));
}

TEST(BodyGuard, SecretsDifferBetweenRuns) {
    EXPECT_NE(BodyGuard::create()->secret(), BodyGuard::create()->secret());
}

} // namespace
} // namespace studio::shell::gtk
