// Real numbers read and written with the user's decimal separator.
#include "model/Convert.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zorp;

TEST(NumberText, ReadsRealsWithTheGivenSeparator)
{
    struct Row { const char* text; char separator; bool valid; double value; };
    const std::vector<Row> rows = {
        {"20", '.', true, 20},         {" 1.5 ", '.', true, 1.5},     {"-20,5", ',', true, -20.5},
        {".5", '.', true, 0.5},        {"3.", '.', true, 3},          {"1e3", '.', true, 1000},
        {"2E-2", '.', true, 0.02},     {"1e-400", '.', true, 0},      {"", '.', false, 0},
        {" ", '.', false, 0},          {".", '.', false, 0},          {"1.5", ',', false, 0},
        {"1,5", '.', false, 0},        {"1.2.3", '.', false, 0},      {"1e", '.', false, 0},
        {"1e400", '.', false, 0},      {"x", '.', false, 0},          {"1 2", '.', false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.text + "\" with '" + row.separator + "'");
        const auto value = parseReal(row.text, row.separator);
        ASSERT_EQ(value.has_value(), row.valid);
        if (row.valid) {
            EXPECT_DOUBLE_EQ(*value, row.value);
        }
    }
    EXPECT_THROW(
        {
            try {
                strToFloat("abc", '.');
            } catch (const ConvertError& error) {
                EXPECT_STREQ(error.what(), "'abc' is not a valid floating point value");
                throw;
            }
        },
        ConvertError);
}

TEST(NumberText, WritesThreeDecimalsWithAtMostEightSignificantDigits)
{
    struct Row { double value; char separator; const char* text; };
    const std::vector<Row> rows = {
        {0.0, '.', "0.000"},          {0.0, ',', "0,000"},           {0.99999, '.', "1.000"},
        {36.0, '.', "36.000"},        {-2.5, ',', "-2,500"},         {12345.6789, '.', "12345.679"},
        {1234567.891, '.', "1234567.900"}, {12345678.4, '.', "12345678.000"}, {123456789.0, '.', "1.2345679E+8"},
        {1.5e20, ',', "1,5E+20"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(formatFixed3(row.value, row.separator), row.text);
    }
    EXPECT_EQ(formatGeneral(-3.14000010490417, ','), "-3,14000010490417");
    EXPECT_EQ(formatGeneral(0.5, '.'), "0.5");
}
