// WorkerPool: a fixed set of standard-library threads that run the numbered tasks of one job.
//
// Run(count, task) calls task(0) .. task(count - 1), each exactly once, on the pool's threads and
// on the caller's, and returns when every task has finished. Which thread runs which task is not
// fixed, so a caller that needs a result independent of the thread count gives each task its own
// output and combines the outputs in task order afterwards (the VQ trainer does so).
//
// The encoder's thread count is EncoderThreads(): the processor count unless SetEncoderThreads
// chose another (0 goes back to the processor count).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tresmol {

class WorkerPool {
 public:
  // `threads` counts the caller: 1 starts no thread and runs every task on the caller.
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned Threads() const { return static_cast<unsigned>(m_workers.size()) + 1; }
  void Run(size_t count, const std::function<void(size_t)>& task);

 private:
  void Work();
  // Takes tasks of the current job until none is left.
  void TakeTasks();

  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  std::condition_variable m_start;
  std::condition_variable m_done;
  const std::function<void(size_t)>* m_task = nullptr;
  size_t m_count = 0;
  size_t m_next = 0;      // the next task to hand out
  size_t m_finished = 0;  // tasks finished in the current job
  unsigned m_job = 0;     // counts jobs, so a worker wakes once per job
  bool m_stop = false;
};

unsigned EncoderThreads();
void SetEncoderThreads(unsigned threads);

}  // namespace tresmol
