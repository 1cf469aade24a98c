#pragma once

// Shared by the rule-group source files only: lets each group write its table one rule per row.

#include "presets/generator/SoundRules.h"

#include <initializer_list>

struct SettingRow
{
    const char* parameterID;
    float low;
    float high;
    float probability;
};

// rule ({ keywords... }, weight, { { id, low, high, probability }, ... }) appends one rule.
struct RuleRows
{
    SoundRuleTable& rules;

    void operator() (std::initializer_list<const char*> keywords, float weight,
                     std::initializer_list<SettingRow> settings) const;
};
