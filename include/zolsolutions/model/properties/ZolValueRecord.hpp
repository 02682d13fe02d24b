#pragma once
// How the nine value records are declared: each record's header lists its own members once, as a
// table, and ZOL_DECLARE_VALUE_RECORD turns that table into the class. The library builds the
// rest from the same table (equality, hash, printed form, copy, the JSON serializer, its
// registration and the C interface), so a member is named in one place only.
//
// A record's table is a macro ZOL_MEMBERS_OF_<record>(MEMBER, Record) with one row per own
// member, in order: MEMBER(Record, kind, name). The kinds:
//   Text      a std::string, on the wire a JSON string
//   TextList  a std::vector<std::string>, on the wire a JSON array of strings
//
// For a record with members `a` (Text) and `b` (TextList), ZOL_DECLARE_VALUE_RECORD declares:
//
//   class Record final : public ZolPropertiesBase {
//     public:
//       static constexpr std::string_view kSerialName = "model.properties.Record";
//       explicit Record(std::string a, std::vector<std::string> b,
//                       std::optional<ZolRequestParams> requestParams = std::nullopt,
//                       std::optional<std::string> requestBody = std::nullopt);
//       const std::string& a() const noexcept;
//       const std::vector<std::string>& b() const noexcept;
//       /// A new record holding the given members.
//       Record copy(std::string a, std::vector<std::string> b,
//                   std::optional<ZolRequestParams> requestParams,
//                   std::optional<std::string> requestBody) const;
//       /// This record type's serializer (ZolSerializer): its own members as JSON.
//       static const ZolSerializer& serializer();
//       std::string_view serialName() const noexcept override;  // kSerialName
//       std::string toString() const override;  // "Record(a=..., b=[x, y], requestParams=..."
//       bool equals(const ZolPropertiesBase& other) const override;
//       std::int32_t hashCode() const override;
//   };
//
// Equality, hash and printed form cover the stored members only, never the identity members or
// the timestamp.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zolsolutions/ZolExport.hpp"
#include "zolsolutions/model/properties/ZolPropertiesBase.hpp"

#define ZOL_VALUE_RECORD_TYPE(kind) ZOL_VALUE_RECORD_TYPE_##kind
#define ZOL_VALUE_RECORD_TYPE_Text std::string
#define ZOL_VALUE_RECORD_TYPE_TextList std::vector<std::string>

// clang-format off
// The comments inside the macros are the reference's documentation of the classes they declare;
// Doxygen expands the macros and puts each record's names in place of the parameters.
#define ZOL_VALUE_RECORD_PARAMETER(Record, kind, name) \
    ZOL_VALUE_RECORD_TYPE(kind) name /**< The record's name. */,
#define ZOL_VALUE_RECORD_ACCESSOR(Record, kind, name) \
    /** \return The record's name, as stored. */ \
    const ZOL_VALUE_RECORD_TYPE(kind)& name() const noexcept { return name##_; }
#define ZOL_VALUE_RECORD_FIELD(Record, kind, name) ZOL_VALUE_RECORD_TYPE(kind) name##_;

#define ZOL_DECLARE_VALUE_RECORD(Record)                                                  \
    class ZOLSOLUTIONS_API Record final : public ZolPropertiesBase {                      \
      public:                                                                             \
        /** The name the JSON configuration knows this record by. */                      \
        static constexpr std::string_view kSerialName = "model.properties." #Record;      \
                                                                                          \
        /** Holds the given members. */                                                   \
        explicit Record(ZOL_MEMBERS_OF_##Record(ZOL_VALUE_RECORD_PARAMETER, Record)       \
                        std::optional<ZolRequestParams> requestParams /**< The request's  \
                            parameters, in order; nullopt: absent. */ = std::nullopt,     \
                        std::optional<std::string> requestBody /**< The request's body;   \
                            nullopt: absent. */ = std::nullopt);                          \
                                                                                          \
        ZOL_MEMBERS_OF_##Record(ZOL_VALUE_RECORD_ACCESSOR, Record)                        \
                                                                                          \
        /** \return A new record holding the given members. */                           \
        Record copy(ZOL_MEMBERS_OF_##Record(ZOL_VALUE_RECORD_PARAMETER, Record)           \
                    std::optional<ZolRequestParams> requestParams /**< The request's      \
                        parameters, in order; nullopt: absent. */,                        \
                    std::optional<std::string> requestBody /**< The request's body;       \
                        nullopt: absent. */) const;                                       \
                                                                                          \
        /** \return This record type's serializer: its own members as JSON. */           \
        static const ZolSerializer& serializer();                                         \
        std::string_view serialName() const noexcept override { return kSerialName; }     \
        std::string toString() const override;                                            \
        bool equals(const ZolPropertiesBase& other) const override;                       \
        std::int32_t hashCode() const override;                                           \
                                                                                          \
      private:                                                                            \
        ZOL_MEMBERS_OF_##Record(ZOL_VALUE_RECORD_FIELD, Record)                           \
    }
// clang-format on
