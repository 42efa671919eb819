// The dbf command-line tool: inspect, dump, search and edit dBase tables.
// RunDbfTool is the whole tool behind main(), so tests drive it in-process.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit statuses: 0 success, 1 "not found", 2 any error.
int RunDbfTool(const std::vector<std::string> &Args, std::ostream &Out, std::ostream &Err);
