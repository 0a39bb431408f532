/*
 * Runs the promotion server's program through the shell and checks its exit status and output for
 * the help option and an unknown one. The test exists only in builds that define
 * FROSTA_PROMO_SERVER_BINARY.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace e2e {
namespace {

#ifdef FROSTA_PROMO_SERVER_BINARY

// The status stays -1 when the pipe cannot be opened or the command does not exit normally, which
// no real exit status (0 to 255) can equal.
struct Output {
    int status = -1;
    std::string text;
};

// Runs the loopback promotion server with `arguments`; standard error joins the output.
Output runPromoServer(const std::string& arguments) {
    Output out;
    const std::string command = std::string(FROSTA_PROMO_SERVER_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out.text += buffer;
    }
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(PromoServer, HelpIsAHelpAndAnUnknownOptionIsRefused) {
    const Output help = runPromoServer("--help");
    EXPECT_EQ(help.status, 0) << help.text;
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the usage line.
    EXPECT_EQ(help.text.rfind("usage: promo_server [FOLDER]", 0), 0u) << help.text;
    EXPECT_NE(help.text.find("--promo-server URL"), std::string::npos) << help.text;

    const Output unknown = runPromoServer("--port 80");
    EXPECT_EQ(unknown.status, 2) << unknown.text;
    EXPECT_EQ(unknown.text.rfind("promo_server: unknown option", 0), 0u) << unknown.text;
}

#endif

}  // namespace
}  // namespace e2e
