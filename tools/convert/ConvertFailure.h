// A request that kolvena-convert cannot answer: its message (UTF-8, in the
// chosen language) and the exit status it gives.
#pragma once

#include <stdexcept>
#include <string>

// Exit statuses.
inline constexpr int StatusUnitProblem = 1; // an unknown, ambiguous or incompatible unit
inline constexpr int StatusUsageProblem = 2; // a usage error, a bad number, an unreadable table

class EConvertFailure : public std::runtime_error {
public:
  EConvertFailure(int Status, const std::string &Message) : std::runtime_error(Message), FStatus(Status) {}
  int Status() const { return FStatus; }

private:
  int FStatus;
};
