// A recalculation allocates the same whatever the number of nodes it evaluates: every allocation
// of this test program is counted, and edits that differ only in how long their loops run must
// allocate alike.
#include "workbench.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<size_t> allocations{0};
} // namespace

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {
// The allocations of the second of two identical edits, the picture drawn included.
size_t AllocationsOfAnEdit(const std::string& document) {
    TWorkbench workbench({"", "StdLib.tlw"});
    workbench.SetDocument({"Untitled1.tlw", document});
    workbench.Recalculate();
    const size_t before = allocations;
    workbench.Recalculate();
    return allocations - before;
}

std::string WithCount(std::string text, int count) {
    return text.replace(text.find('N'), 1, std::to_string(count));
}

TEST(Allocation, NothingPerEvaluatedNode) {
    const char* const documents[] = {
        "i:=0;s:=0;While(i<N,(s:=s+i;i:=i+1));s",
        "f(x)=x*x+1;g(x,y)=If(x<y,x/2,y-x);i:=0;s:=0;While(i<N,(s:=s+f(i)+g(i,s);i:=i+1))",
        "i:=0;While(i<N,(Point(i/100,Sin(i/10));Color(i/N,0,0);i:=i+1))",
        "i:=0;While(i<N,(Out(\"a text longer than fifteen\",i);i:=i+1))",
        "i:=0;x:=0.5;While(i<N,(x:=Case(Round(i)-i,x*2,x/2)+Avg(x,1)-Frac(x);i:=i+1));x",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        EXPECT_EQ(AllocationsOfAnEdit(WithCount(document, 10)),
                  AllocationsOfAnEdit(WithCount(document, 5000)));
    }
}
} // namespace
