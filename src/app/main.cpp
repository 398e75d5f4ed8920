// The quibb program: parses the command line and runs the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "quibb";
    // With argc 0 the offset is 0 and the range is empty instead of starting past its end;
    // otherwise the program name is skipped.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    std::optional<quibb::AppOptions> options = quibb::AppOptions::Parse(args, error);
    if (!options) {
        std::cerr << "quibb: " << error << "\nTry '" << program << " --help'.\n";
        return 2;
    }
    if (options->help) {
        std::cout << quibb::AppOptions::Usage(program);
        return 0;
    }
    // Building the runner is inside the try as well, so an exception from there or from the run
    // gives exit code 1, distinct from 2 for a command line that did not parse.
    try {
        quibb::AppRunner runner(std::move(*options));
        return runner.Run(std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "quibb: " << e.what() << "\n";
        return 1;
    }
}
