#pragma once
// The instances of a written STEP file as text: entity names, attribute
// texts and who refers to whom, for checks the IFC checkers do not make
// (instances nothing refers to, primitives written twice).

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

struct StepInstance {
  std::string entity;      // upper case, as written: "IFCFACE"
  std::string attributes;  // the text between the outer parentheses
};

class StepInstances {
 public:
  explicit StepInstances(const std::string& step) {
    static const std::regex line(R"(^#(\d+)=([A-Z0-9_]+)\((.*)\);\s*$)");
    static const std::regex reference(R"(#(\d+))");
    std::istringstream lines(step);
    for (std::string text; std::getline(lines, text);) {
      std::smatch m;
      if (!std::regex_match(text, m, line)) continue;
      const int id = std::stoi(m[1]);
      m_instances[id] = {m[2], m[3]};
      const std::string body = withoutStrings(m[3]);
      for (auto r = std::sregex_iterator(body.begin(), body.end(), reference); r != std::sregex_iterator();
           ++r)
        m_referenced.insert(std::stoi((*r)[1]));
    }
  }

  // The ids of the instances of the entity that no instance refers to.
  std::set<int> unreferenced(const std::string& entity) const {
    std::set<int> ids;
    for (const auto& [id, instance] : m_instances) {
      if (instance.entity == entity && !m_referenced.count(id)) ids.insert(id);
    }
    return ids;
  }

  // The ids of the instances that no instance refers to, whatever their entity.
  std::set<int> unreferenced() const {
    std::set<int> ids;
    for (const auto& [id, instance] : m_instances) {
      if (!m_referenced.count(id)) ids.insert(id);
    }
    return ids;
  }

  // The ids of the instances of the entity whose attribute text is exactly text.
  std::set<int> withAttributes(const std::string& entity, const std::string& text) const {
    std::set<int> ids;
    for (const auto& [id, instance] : m_instances) {
      if (instance.entity == entity && instance.attributes == text) ids.insert(id);
    }
    return ids;
  }

  // The attribute texts of every instance of the entity, in id order.
  std::vector<std::string> attributesOf(const std::string& entity) const {
    std::vector<std::string> texts;
    for (const auto& [id, instance] : m_instances) {
      if (instance.entity == entity) texts.push_back(instance.attributes);
    }
    return texts;
  }

  // The ids of every instance of the entity.
  std::set<int> idsOf(const std::string& entity) const {
    std::set<int> ids;
    for (const auto& [id, instance] : m_instances) {
      if (instance.entity == entity) ids.insert(id);
    }
    return ids;
  }

  // The ids the instance's attributes refer to, in the order written.
  std::vector<int> referencesOf(int id) const {
    std::vector<int> ids;
    const StepInstance* instance = find(id);
    if (!instance) return ids;
    static const std::regex reference(R"(#(\d+))");
    const std::string body = withoutStrings(instance->attributes);
    for (auto r = std::sregex_iterator(body.begin(), body.end(), reference); r != std::sregex_iterator(); ++r)
      ids.push_back(std::stoi((*r)[1]));
    return ids;
  }

  const StepInstance* find(int id) const {
    const auto found = m_instances.find(id);
    return found == m_instances.end() ? nullptr : &found->second;
  }

 private:
  // References inside texts (a name "#1") are none.
  static std::string withoutStrings(const std::string& text) {
    std::string out;
    bool inString = false;
    for (const char c : text) {
      if (c == '\'') inString = !inString;
      if (!inString) out += c;
    }
    return out;
  }

  std::map<int, StepInstance> m_instances;
  std::set<int> m_referenced;
};
