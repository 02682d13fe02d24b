// The printed forms and JSON texts of the three toggle records. Both are the levels of the table
// wrapped around the answer, so each record's are written here once, from the table.
#include <string>

#include "model/featuretoggle/ZolFeatureToggleLevels.hpp"

namespace zolsolutions {

namespace {

enum class TextForm : bool { kPrinted, kJson };

/// From `level` down to the answer: "Kind(member=...)" printed, {"member":...} as JSON.
std::string nestedText(std::size_t level, bool answer, TextForm form) {
    std::string text = answer ? "true" : "false";
    for (std::size_t at = detail::kFeatureToggleAnswerLevel + 1; at-- > level;) {
        const detail::ZolFeatureToggleLevel& row = detail::kFeatureToggleLevels[at];
        if (form == TextForm::kPrinted) {
            text = std::string(row.className) + "(" + std::string(row.member) + "=" + text + ")";
        } else {
            text = "{\"" + std::string(row.member) + "\":" + text + "}";
        }
    }
    return text;
}

template <typename Record>
std::string textOf(const Record& record, TextForm form) {
    return nestedText(detail::featureToggleLevelOf<Record>(), detail::featureToggleAnswer(record),
                      form);
}

}  // namespace

// One line per record and operation, so that the three cannot say different things.
#define ZOL_FEATURE_TOGGLE_TEXTS(Record)                                \
    std::string Record::toString() const {                              \
        return textOf(*this, TextForm::kPrinted);                       \
    }                                                                   \
    std::string Record::toJson() const {                                \
        return textOf(*this, TextForm::kJson);                          \
    }                                                                   \
    std::ostream& operator<<(std::ostream& out, const Record& record) { \
        return out << record.toString();                                \
    }

ZOL_FEATURE_TOGGLE_TEXTS(ZolBooleanValue)
ZOL_FEATURE_TOGGLE_TEXTS(ZolFeatureToggleFields)
ZOL_FEATURE_TOGGLE_TEXTS(ZolFeatureToggleResponse)

#undef ZOL_FEATURE_TOGGLE_TEXTS

}  // namespace zolsolutions
