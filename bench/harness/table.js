'use strict';

const scales = {
  s: [[1, 's'], [1e-3, 'ms'], [1e-6, 'µs'], [1e-9, 'ns']],
  B: [[1e6, 'MB'], [1e3, 'KB'], [1, 'B']],
};

function format(value, unit = '') {
  const steps = scales[unit] ?? [[1, unit]];
  const [size, name] = steps.find(([least]) => Math.abs(value) >= least) ?? steps.at(-1);
  const digits = unit === '' && Number.isInteger(value) ? {} : { maximumSignificantDigits: 3 };
  return `${(value / size).toLocaleString('en-US', digits)} ${name}`.trimEnd();
}

const line = (...cells) => `| ${cells.join(' | ')} |`;

const heading = `${line('figure', 'ours', 'peer', "peer's", 'ratio', 'bar', 'met')}\n${'|---'.repeat(7)}|`;

/** A row's line of the Markdown table, and whether its medians meet its bar. */
function judge({ figure, unit, peer, atMost, atLeast }, ours, theirs) {
  const alone = theirs === undefined;
  const judged = alone ? ours : ours / theirs;
  const met = atMost === undefined ? judged >= atLeast : judged <= atMost;
  const comparison = alone ? ['', '', ''] : [peer, format(theirs, unit), judged.toFixed(2)];
  const bar = `${atMost === undefined ? '≥' : '≤'} ${format(atMost ?? atLeast, alone ? unit : '')}`;
  return { met, text: line(figure, format(ours, unit), ...comparison, bar, met ? 'yes' : '**no**') };
}

module.exports = { heading, judge };
