// The system's trust store is looked for, not assumed: a bundle file or a hashed certificate
// directory counts only when it is there and holds something, and with none at all an HTTPS
// request fails saying so instead of going out unverified.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/CompletionProbe.hpp"
#include "platform/backends/curl/CurlBackend.hpp"
#include "platform/backends/curl/TrustStore.hpp"
#include "standin/LoopbackHttpsServer.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using zolsolutions::platform::CurlBackend;
using zolsolutions::platform::findTrustStore;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::TransferLimits;
using zolsolutions::platform::TrustStoreLocations;
using zolsolutions::platform::UrlSession;
using zoltest::perform;
using zoltest::requestFor;

// A scratch folder with the kinds of places a system may or may not have.
class TrustStorePlaces : public ::testing::Test {
  protected:
    // The folder's name joins the process id and the running test's name, so parallel processes
    // and tests never share files. remove_all first clears anything an earlier run with the same
    // name left behind.
    TrustStorePlaces() {
        root_ = fs::temp_directory_path() /
                ("zol-trust-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "hashed");
        fs::create_directories(root_ / "unhashed");
        fs::create_directories(root_ / "empty");
        // Each place has either something or nothing in it. bundle.pem and the one file in
        // "hashed" start with a certificate header line, and empty.pem has zero bytes. The "empty"
        // directory has no entries, and "unhashed" holds only a non-certificate text file. No name
        // containing "missing" is ever created.
        write("bundle.pem", "-----BEGIN CERTIFICATE-----\n");
        write("empty.pem", "");
        write("hashed/5ad8a5d6.0", "-----BEGIN CERTIFICATE-----\n");
        write("unhashed/readme.txt", "not a certificate");
    }
    // Removing the whole folder also drops any file a test put there.
    ~TrustStorePlaces() override { fs::remove_all(root_); }

    // Expected values are built through at() as well, so a found path compares equal only if
    // findTrustStore returns exactly the string it was given.
    std::string at(const std::string& name) const { return (root_ / name).string(); }

  private:
    void write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the constructor goes on. Binary mode writes the text byte for byte.
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    fs::path root_;
};

struct FindCase {
    const char* label;
    // Names are searched in list order, so the first name that qualifies is the one expected.
    std::vector<std::string> bundleFiles;  // names inside the scratch folder
    std::vector<std::string> directories;
    std::string expectedBundle;  // empty: none
    std::string expectedDirectory;
};

class FindTrustStoreTest : public TrustStorePlaces,
                           public ::testing::WithParamInterface<FindCase> {};

// If neither side is expected, the result must hold no value at all, not a store with two empty
// paths. Otherwise a side with no expectation must come back as an empty string.
TEST_P(FindTrustStoreTest, TakesTheFirstPlaceThatHoldsSomething) {
    const FindCase& c = GetParam();
    TrustStoreLocations locations;
    for (const auto& name : c.bundleFiles) {
        locations.bundleFiles.push_back(at(name));
    }
    for (const auto& name : c.directories) {
        locations.certificateDirectories.push_back(at(name));
    }

    const auto found = findTrustStore(locations);

    if (c.expectedBundle.empty() && c.expectedDirectory.empty()) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->bundleFile, c.expectedBundle.empty() ? "" : at(c.expectedBundle));
    EXPECT_EQ(found->certificateDirectory,
              c.expectedDirectory.empty() ? "" : at(c.expectedDirectory));
}

// The third case puts the directory "hashed" among the bundle files and the file bundle.pem among
// the directories. A place therefore counts only when it is of the kind its list asks for: neither
// entry is taken, and the directory comes back empty.
INSTANTIATE_TEST_SUITE_P(
    Places, FindTrustStoreTest,
    ::testing::Values(FindCase{.label = "BundleAndDirectory",
                               .bundleFiles = {"bundle.pem"},
                               .directories = {"hashed"},
                               .expectedBundle = "bundle.pem",
                               .expectedDirectory = "hashed"},
                      FindCase{.label = "OnlyAHashedDirectoryAsOnAndroid",
                               .bundleFiles = {"missing.pem"},
                               .directories = {"missing", "hashed"},
                               .expectedBundle = "",
                               .expectedDirectory = "hashed"},
                      FindCase{.label = "EmptyAndMissingPlacesAreSkipped",
                               .bundleFiles = {"missing.pem", "empty.pem", "hashed", "bundle.pem"},
                               .directories = {"empty", "unhashed", "bundle.pem"},
                               .expectedBundle = "bundle.pem",
                               .expectedDirectory = ""},
                      FindCase{.label = "NothingAnywhere",
                               .bundleFiles = {"missing.pem", "empty.pem"},
                               .directories = {"empty", "unhashed"},
                               .expectedBundle = "",
                               .expectedDirectory = ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TrustStoreTest, WithoutAnyAuthorityAnHttpsRequestFailsSayingSoAndReachesNoServer) {
    zolsolutions::standin::LoopbackHttpsServer server;
    server.on("GET", ".*", [](const auto&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    TrustStoreLocations nowhere;
    nowhere.bundleFiles = {"/nonexistent/zol/ca-certificates.crt"};
    nowhere.certificateDirectories = {"/nonexistent/zol/cacerts"};
    SessionConfiguration configuration;  // no CA file of its own: the system's store is needed
    // The connectTo rules steer the request's host to the loopback server, so the test never
    // leaves the machine.
    configuration.connectTo = server.connectToRules();
    // Passing explicit locations instead of the defaults keeps the outcome independent of the
    // certificates installed on the test machine.
    UrlSession session(configuration, std::make_unique<CurlBackend>(TransferLimits{}, nowhere));

    const auto completion = perform(session, requestFor("https://firestore.googleapis.com/v1/doc"));

    ASSERT_TRUE(completion.error);
    EXPECT_FALSE(completion.data);
    EXPECT_THAT(completion.errorText(), HasSubstr("no trusted certificate authorities"));
    EXPECT_THAT(completion.errorText(), HasSubstr("/nonexistent/zol/cacerts"));
    // An empty request log shows the failure came before any HTTP request reached the server, not
    // from a rejected response.
    EXPECT_TRUE(server.requests().empty());
}

// The session's caFile is the loopback server's own certificate. An empty TrustStoreLocations,
// which has nowhere to search, must then still let the request succeed.
TEST(TrustStoreTest, ACaFileOfTheSessionNeedsNoSystemStore) {
    zolsolutions::standin::LoopbackHttpsServer server;
    server.on("GET", ".*", [](const auto&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    SessionConfiguration configuration;
    configuration.connectTo = server.connectToRules();
    configuration.caFile = server.caFile();
    UrlSession session(configuration,
                       std::make_unique<CurlBackend>(TransferLimits{}, TrustStoreLocations{}));

    const auto completion = perform(session, requestFor("https://firestore.googleapis.com/v1/doc"));

    ASSERT_FALSE(completion.error) << completion.errorText();
    EXPECT_EQ(completion.data, "ok");
}

}  // namespace
