// The page of op_timings: window.opTimings.ready resolves once the program
// runs; opTimings.ask(line) hands it one command and resolves with its
// answer (bench/web/timing_commands.h).
(function () {
  let resolveReady;
  window.opTimings = {
    ready: new Promise((resolve) => { resolveReady = resolve; }),
    ask(line) {
      Module.ccall('kavora_bench_ask', null, ['string'], [line]);
      return new Promise((resolve) => {
        const poll = () => {
          const answer = Module._kavora_bench_answer();
          if (answer) resolve(Module.UTF8ToString(answer));
          else setTimeout(poll, 1);
        };
        poll();
      });
    },
  };
  window.Module = { onRuntimeInitialized: () => resolveReady() };
})();
