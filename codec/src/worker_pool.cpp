/*
 * Shares numbered tasks between worker threads and the caller of Run. Run publishes a job under
 * the mutex and wakes the workers; everyone then draws numbers from m_next until none is left. The
 * last task to finish wakes Run. The job fields describe a single job, so calls to Run must not
 * overlap.
 */
#include "worker_pool.h"

#include <exception>

namespace tresmol {

namespace {
unsigned g_encoderThreads = 0;
}

unsigned EncoderThreads() {
  if (g_encoderThreads != 0) return g_encoderThreads;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

void SetEncoderThreads(unsigned threads) { g_encoderThreads = threads; }

WorkerPool::WorkerPool(unsigned threads) {
  // A thread that cannot be started leaves the pool smaller; the caller's thread always works.
  try {
    for (unsigned t = 1; t < threads; ++t) m_workers.emplace_back([this] { Work(); });
  } catch (const std::exception&) {
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_start.notify_all();
  for (std::thread& t : m_workers) t.join();
}

void WorkerPool::TakeTasks() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (m_task != nullptr && m_next < m_count) {
    const size_t n = m_next++;
    // The reference outlives the unlock, because Run cannot return before this task is counted as
    // finished.
    const std::function<void(size_t)>& task = *m_task;
    lock.unlock();
    task(n);
    lock.lock();
    if (++m_finished == m_count) m_done.notify_all();
  }
}

void WorkerPool::Work() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      // Comparing job numbers lets a worker that was still busy at the notification notice the new
      // job.
      m_start.wait(lock, [&] { return m_stop || m_job != seen; });
      if (m_stop) return;
      seen = m_job;
    }
    TakeTasks();
  }
}

void WorkerPool::Run(size_t count, const std::function<void(size_t)>& task) {
  if (count == 0) return;
  if (m_workers.empty()) {
    for (size_t n = 0; n < count; ++n) task(n);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_task = &task;
    m_count = count;
    m_next = 0;
    m_finished = 0;
    ++m_job;
  }
  m_start.notify_all();
  TakeTasks();
  std::unique_lock<std::mutex> lock(m_mutex);
  m_done.wait(lock, [&] { return m_finished == m_count; });
  // A worker waking late now finds no task and goes back to waiting.
  m_task = nullptr;
}

}  // namespace tresmol
