/*
 * Checks how a Result carries an error and how exceptions choose the text they show. A Result
 * stores the error as thrown, so its dynamic type survives rethrowing, and Map either passes that
 * error on or turns a foreign exception into the declared type.
 */
#include "foundation/BusinessException.h"
#include "foundation/Result.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

class SampleError : public BaseException, public Displayable {
public:
    // Map needs this constructor to build an error of the declared type around a foreign
    // exception.
    SampleError() : BaseException(WithoutMessage("SampleError")) {}
    explicit SampleError(std::string message) : BaseException(std::move(message)) {}
    std::string DisplayMessage() const override { return Message(); }
};

class DerivedError : public SampleError {
public:
    using SampleError::SampleError;
};

TEST(ResultTest, FailureRethrowsTheSameErrorObjectAndKeepsItsType) {
    Result<int, SampleError> result = DerivedError("lost");
    const SampleError* first = nullptr;
    for (int i = 0; i < 2; ++i) {
        try {
            (void)result.Value();
            FAIL();
        } catch (const DerivedError& error) {
            if (first == nullptr) {
                first = &error;
            }
            // Both rounds must yield the same address: Value() rethrows the stored error and does
            // not slice or copy it into a SampleError.
            EXPECT_EQ(first, &error);
            EXPECT_EQ(error.Message(), "lost");
        }
    }
}

TEST(ResultTest, MapCarriesErrorsAndWrapsForeignFailuresAsCause) {
    int calls = 0;
    Result<int, SampleError> failed = SampleError("x");
    auto mapped = failed.Map([&](int v) {
        ++calls;
        return v + 1;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(mapped.Error()->Message(), "x");

    Result<int, SampleError> ok = 2;
    auto thrown = ok.Map([](int) -> int { throw std::runtime_error("foreign"); });
    ASSERT_NE(thrown.Error(), nullptr);
    EXPECT_EQ(MessageOf(thrown.Error()->Cause()), "foreign");
    // Made without a message, so its own generic text wins over the cause.
    EXPECT_NE(thrown.Error()->Message(), "foreign");
    EXPECT_FALSE(thrown.Error()->Message().empty());
    EXPECT_EQ(ok.Map([](int v) { return v * 3; }).Value(), 6);
}

TEST(ResultTest, MessagesFallBackOnlyWhenExplicitlyEmpty) {
    SampleError empty("");
    // An explicitly empty message stays empty, and only the displayed text falls back to the
    // generic one. Once a cause is set, Message() takes the cause's text.
    EXPECT_EQ(empty.Message(), "");
    EXPECT_EQ(empty.DisplayedMessage(), "数据请求中，请稍后再试");
    empty.SetCause(std::make_exception_ptr(std::runtime_error("inner")));
    EXPECT_EQ(empty.Message(), "inner");
    EXPECT_EQ(BusinessException("不能上麦").DisplayedMessage(), "不能上麦");
}

}  // namespace
}  // namespace Ulvane
