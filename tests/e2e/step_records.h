#pragma once
// The instances of a written STEP file as records: entity name and the
// top-level arguments as they stand in the file, for tests that follow
// references between instances.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct StepRecord {
  std::string entity;
  std::vector<std::string> args;
};

class StepRecords {
 public:
  explicit StepRecords(const std::string& file) {
    // One record per line, "#12=IFCNAME(...);": the writer ends every
    // instance with ";\n". Read without a regex: a line of a long point
    // list would exhaust its recursion.
    std::size_t start = 0;
    while (start < file.size()) {
      std::size_t end = file.find('\n', start);
      if (end == std::string::npos) end = file.size();
      std::string_view line(file.data() + start, end - start);
      start = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      const std::size_t equals = line.find('=');
      const std::size_t open = line.find('(');
      if (line.size() < 5 || line[0] != '#' || equals == std::string_view::npos ||
          open == std::string_view::npos || open < equals || line.substr(line.size() - 2) != ");")
        continue;
      const int id = std::stoi(std::string(line.substr(1, equals - 1)));
      m_records[id] = {std::string(line.substr(equals + 1, open - equals - 1)),
                       split(line.substr(open + 1, line.size() - open - 3))};
    }
  }

  const std::map<int, StepRecord>& all() const { return m_records; }
  const StepRecord& at(int id) const {
    static const StepRecord kNone;
    const auto found = m_records.find(id);
    return found == m_records.end() ? kNone : found->second;
  }
  const std::string& arg(int id, std::size_t index) const {
    static const std::string kNone;
    const StepRecord& record = at(id);
    return index < record.args.size() ? record.args[index] : kNone;
  }
  // The ids of the instances of the entities (upper case).
  std::vector<int> of(std::initializer_list<const char*> entities) const {
    std::vector<int> ids;
    for (const auto& [id, record] : m_records) {
      for (const char* entity : entities) {
        if (record.entity == entity) ids.push_back(id);
      }
    }
    return ids;
  }

  // The references an argument holds, in order.
  static std::vector<int> refs(const std::string& arg) {
    std::vector<int> ids;
    for (std::size_t at = arg.find('#'); at != std::string::npos; at = arg.find('#', at + 1)) {
      std::size_t end = at + 1;
      while (end < arg.size() && arg[end] >= '0' && arg[end] <= '9') ++end;
      if (end > at + 1) ids.push_back(std::stoi(arg.substr(at + 1, end - at - 1)));
    }
    return ids;
  }
  static int ref(const std::string& arg) {
    const std::vector<int> ids = refs(arg);
    return ids.size() == 1 ? ids[0] : 0;
  }
  // A string argument without its quotes ('' stays a quote); "$" for an
  // unset one.
  static std::string text(const std::string& arg) {
    if (arg.size() < 2 || arg.front() != '\'' || arg.back() != '\'') return arg;
    std::string out;
    for (std::size_t i = 1; i + 1 < arg.size(); ++i) {
      out += arg[i];
      if (arg[i] == '\'' && arg[i + 1] == '\'') ++i;
    }
    return out;
  }

 private:
  // The arguments at the top level: commas inside strings or lists do not
  // count.
  static std::vector<std::string> split(std::string_view args) {
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const char c = args[i];
      if (quoted) {
        current += c;
        if (c == '\'') {
          if (i + 1 < args.size() && args[i + 1] == '\'') {
            current += args[++i];
          } else {
            quoted = false;
          }
        }
        continue;
      }
      if (c == ',' && depth == 0) {
        out.push_back(current);
        current.clear();
        continue;
      }
      if (c == '\'') quoted = true;
      if (c == '(') ++depth;
      if (c == ')') --depth;
      current += c;
    }
    out.push_back(current);
    return out;
  }

  std::map<int, StepRecord> m_records;
};
