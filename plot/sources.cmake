# The plot component and its evaluator.
