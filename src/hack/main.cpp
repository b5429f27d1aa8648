// The hack's entry: the options decide, the loop does the rest.

#include "hack/HackLoop.h"
#include "hack/HackOptions.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const ParsedOptions parsed = ParseHackOptions(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    for (const std::string& message : parsed.Messages)
        std::fprintf(stderr, "%s\n", message.c_str());
    switch (parsed.Outcome) {
    case OptionsOutcome::Help:
        std::fputs(HackUsage().c_str(), stdout);
        return 0;
    case OptionsOutcome::BadUsage:
        std::fputs(HackUsage().c_str(), stderr);
        return 1;
    default:
        return RunHack(parsed.Options);
    }
}
