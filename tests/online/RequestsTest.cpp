// The request functions over a scripted transport: what each sends and how it reads the reply.
#include <gtest/gtest.h>

#include "FakeTransport.h"
#include "online/Requests.h"

namespace tarvo {
namespace {

struct RequestsTest : ::testing::Test {
    test::FakeTransport transport;
    ScoreClient client{transport, AddressesOn("http://score.test")};
};

TEST_F(RequestsTest, SignInReadsTheRecordAndRefusesOnlyInFrontOfIt) {
    transport.Answer("$Ivanovo Russia 1-001 W nobody@x.ru 01.02.2026 xxx xxx xxx 0 4 0$\n");
    auto in = client.SignIn("Ivan_77", "pass1");
    ASSERT_TRUE(in.ok); // "no" inside the record's own text is no refusal
    EXPECT_EQ(in.value.Nick, "Ivan_77");
    EXPECT_EQ(in.value.Pw, "pass1");
    EXPECT_EQ(in.value.City, "Ivanovo");
    EXPECT_EQ(in.value.Country2, "1-001");
    EXPECT_EQ(in.value.Sex, "W");
    EXPECT_EQ(in.value.EMail, "nobody@x.ru");
    EXPECT_EQ(in.value.R05, 4);
    EXPECT_EQ(transport.sent[0].url, "http://score.test/account");
    EXPECT_EQ(transport.sent[0].body, "nick=Ivan_77&&pw=pass1&&label0=0");

    transport.Answer("no\n");
    EXPECT_FALSE(client.SignIn("Ivan_77", "wrong").ok);
    transport.Answer("$\xCE\xEC\xF1\xEA RU$\n");
    EXPECT_EQ(client.SignIn("a", "b").value.City, "Омск");
    transport.Answer("$Omsk RU 1-001 M e d x x x zero 0 0$\n"); // a number that is not one
    EXPECT_FALSE(client.SignIn("a", "b").ok);
    EXPECT_FALSE(client.SignIn("a", "b").ok); // no reply at all
}

TEST_F(RequestsTest, RegistrationResults) {
    const std::pair<std::string, RegisterResult> cases[] = {
        {"$ ok#", RegisterResult::Created},
        {"$ is#", RegisterResult::NickTaken},
        {"$ ok is#", RegisterResult::NickTaken}, // "is" is looked at second and wins
        {"$ no#", RegisterResult::Failed},
    };
    for (const auto& [reply, result] : cases) {
        transport.Answer(reply);
        EXPECT_EQ(client.Register({}), result) << reply;
    }
    EXPECT_EQ(client.Register({}), RegisterResult::Failed); // the exchange failed
    TQobUser u;
    u.Nick = "Bob";
    u.City = "Омск";
    transport.Answer("$ ok#");
    client.Register(u);
    EXPECT_EQ(transport.sent.back().body,
              "nick=Bob&pw=&city=\xCE\xEC\xF1\xEA&country1=&country2=&sex=M&email="
              "&dater=00.00.0000&R01=&R02=&R03=&R04=0&R05=0&R06=0");
}

TEST_F(RequestsTest, DetailsTravelWithoutTheirMarkers) {
    TInfo14 info;
    info.Name1 = "I$van";
    info.About = "a~b&c=d";
    transport.Answer("$ ok#");
    EXPECT_TRUE(client.SaveDetails("Bob", info));
    EXPECT_EQ(transport.sent[0].body,
              "nick=Bob&labelinfosave=0&namei=I van&name2=&about=a b c=d&telephone=&emailo="
              "&website=&skype=&ok=&vk=&telegram=&facebook=&twitter=&instagramm=&youtube=");

    transport.Answer("$Ivan~~I know nothing~~~~~~~~~~~tube$\n");
    auto read = client.ReadDetails("Bob");
    ASSERT_TRUE(read.ok);
    ASSERT_TRUE(read.value);
    EXPECT_EQ(read.value->Name1, "Ivan");
    EXPECT_EQ(read.value->About, "I know nothing");
    EXPECT_EQ(read.value->YouTube, "tube");
    transport.Answer("no\n");
    auto none = client.ReadDetails("Bob");
    EXPECT_TRUE(none.ok);
    EXPECT_FALSE(none.value);
}

TEST_F(RequestsTest, ListsAndTheirReadTimeOut) {
    transport.Answer("$1 Bob Omsk 1-001 Russia W 12.5*$2 Ann Rome 1-024 Italy M 3,25*\n");
    auto club = client.ClubTopTen();
    ASSERT_TRUE(club.ok);
    EXPECT_EQ(club.value[0].Nick, "Bob");
    EXPECT_EQ(club.value[0].Country, "Russia"); // the fifth field replaces the fourth
    EXPECT_EQ(club.value[0].Sex, "W");
    EXPECT_DOUBLE_EQ(club.value[1].Rating, 3.25);
    EXPECT_EQ(club.value[2].Nick, "");
    EXPECT_EQ(transport.sent[0].readTimeout, 0); // nothing has set a read time-out yet

    transport.Answer("$1 0 300 Bob RU Omsk M 5.7f # #*\n");
    auto top = client.TopTen(kGameNumber);
    ASSERT_TRUE(top.ok);
    EXPECT_EQ(top.value[0].Score, 300);
    EXPECT_TRUE(top.value[1].Empty());
    EXPECT_EQ(top.value[1].R10, "#*");
    EXPECT_EQ(top.value[1].GID, kGameNumber);
    EXPECT_EQ(transport.sent[1].readTimeout, kReadTimeoutMs);
    transport.Answer("$x 0 300 Bob*\n");
    EXPECT_FALSE(client.TopTen(kGameNumber).ok);
    transport.Answer("$3\n");
    client.MemberCount();
    EXPECT_EQ(transport.sent.back().readTimeout, kReadTimeoutMs); // the shared client keeps it
}

TEST_F(RequestsTest, GameRecordRoundTrip) {
    TQobGame g;
    g.Kon = 3;
    g.Rating = -19.9;
    g.Best = 120;
    transport.Answer("$ ok#");
    EXPECT_TRUE(client.SaveGame("Bob", "pw12", g));
    EXPECT_EQ(transport.sent[0].body,
              "nick=Bob&pw=pw12&vemro4kon=3&vemro4best=120&vemro4rating=-19.9&vemro4ses=0"
              "&vemro4konl=0&vemro4score=0&vemro4R1=0&vemro4R2=#");
    transport.Answer("$3 120 -19.9 0 0 0 0 #$\n");
    auto read = client.ReadGame("Bob", "pw12");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value, g);
    EXPECT_EQ(transport.sent[1].body, "nick=Bob&&pw=pw12&&vemro4best=0");
}

TEST_F(RequestsTest, TournamentTablesFillFromTheLast) {
    transport.Answer("$10 1.2.3.4 25667 Y 0 X Ann 5 6 7 RU Omsk W 5.6.7.8*$9 1.2.3.4 25668 N*\n");
    auto t = client.ReadTables(kGameNumber);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.value.tables[9].Port, 25667);
    EXPECT_EQ(t.value.tables[9].Seats[0].Nick, "Ann");
    EXPECT_EQ(t.value.tables[9].Seats[0].Rating, 7);
    EXPECT_EQ(t.value.tables[8].Free, "N");
    EXPECT_EQ(t.value.tables[0].IP, "0.0.0.0");
    EXPECT_EQ(transport.sent[0].body, "readtable310=15&&gid=15");
}

TEST_F(RequestsTest, PhotosGoByHttpWithTheAccountOrByFtp) {
    transport.Answer("$ ok#");
    EXPECT_TRUE(client.UploadPhoto("Bob", "pw12", "JPEG"));
    EXPECT_EQ(transport.sent[0].url, "http://score.test/photos/");
    EXPECT_EQ(transport.sent[0].body, "nick=Bob;pw=pw12;photo=Bob.jpg;");
    client.Addresses().photoUpload = "ftp://user:pass@photos.test/qob/";
    transport.Answer("");
    EXPECT_TRUE(client.UploadPhoto("Bob", "pw12", "JPEG"));
    EXPECT_EQ(transport.sent[1].url, "ftp://user:pass@photos.test/qob/Bob.jpg");
    EXPECT_FALSE(client.UploadPhoto("Bob", "pw12", "JPEG")); // the upload failed

    client.Addresses().account.clear();
    EXPECT_EQ(client.Register({}), RegisterResult::Failed);
    EXPECT_EQ(transport.sent.size(), 3u); // no address, nothing sent
}

TEST(NewsPage, NumberAfterTheMarker) {
    EXPECT_EQ(NewsNumberOf("<p>QobNews00017</p>"), 17);
    EXPECT_EQ(NewsNumberOf("QobNews12"), 12); // fewer than five characters left: what there is
    EXPECT_EQ(NewsNumberOf("QobNewsabcde"), 0);
    EXPECT_EQ(NewsNumberOf("nothing"), 0);
}

} // namespace
} // namespace tarvo
