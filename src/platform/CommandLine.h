#pragma once

// The GNU conventions every program and tool of Tolvane follows: "--help" prints the usage and
// "--version" the version ("program (Tolvane) 0.1.0") on standard output, and the program then
// exits with status 0. Called first thing in main, before a window program's application object
// exists, so that neither needs a display or a bus (a command-line tool makes its
// QCoreApplication first, which needs neither, to answer in the user's language):
//   if (const auto answered = AnswerStandardOption(argc, argv, "tolvane-reg", Usage))
//       return *answered;

#include <functional>
#include <optional>
#include <string>

// The exit status when argv holds --help or --version (and it was answered); empty otherwise.
std::optional<int> AnswerStandardOption(int argc, char **argv, const char *program,
                                        const char *usage);
// The same with the usage made only when --help asks for it: a window program makes a
// QCoreApplication there to word it in the user's language, and none on a normal start.
std::optional<int> AnswerStandardOption(int argc, char **argv, const char *program,
                                        const std::function<std::string()> &usage);
