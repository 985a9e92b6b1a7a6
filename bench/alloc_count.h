#pragma once
// A benchmark that links alloc_count.cpp counts every heap allocation of its process: read the count before and
// after the steps that must allocate nothing.
namespace bench {
long Allocations();
}
