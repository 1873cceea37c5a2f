// A C stream that is closed when its holder goes.
#pragma once

#include <cstdio>
#include <memory>

struct FileCloser {
  void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

// Owns an open file; null when the open failed.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;
